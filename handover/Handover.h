#pragma once
// The values one screen hands to the next: a screen sets them, then loads the next screen by name,
// which reads them when it starts. They live here, below the app shell and every editor, so that
// the hub and the editors read and write them without depending on each other. Every screen reads
// and writes them here, by these names (handover::hubPage, handover::workshop, ...).
//
// All of them live for the run of the app and are back at their start values in every test.
#include <any>
#include <cassert>
#include <optional>
#include <string>

namespace handover {

// The hub's pages, in tab order: the value of hubPage.
enum HubPage : int {
  kConnectionPage = 0,    // the connection page (also at process start)
  kWorkshopPage = 1,      // the workshop gallery; every editor returns here after a workshop
  kCodeProjectsPage = 2,  // the projects of the state-machine and block editors
  kLiveProjectsPage = 3,  // the live panel's projects
  kFlowProjectsPage = 4,  // the flow editor's projects
};

// The two sections of the code page (kCodeProjectsPage): the value of codeSection.
enum CodeSection : int {
  kStateMachineSection = 0,  // the tutorials, the challenges and the state-machine programs (also at start)
  kBlocksSection = 1,        // the block programs
};

// The project the next editor screen opens, of that editor's own record type; empty for a new project.
class ProjectSlot {
public:
  template <class Record>
  void Set(Record record) {
    value_ = std::move(record);
  }
  void Clear() { value_.reset(); }
  bool has_value() const { return value_.has_value(); }
  explicit operator bool() const { return has_value(); }
  // The record; null when the slot is empty.
  template <class Record>
  const Record* Get() const {
    if (!value_.has_value()) return nullptr;
    const Record* r = std::any_cast<Record>(&value_);
    assert(r && "ProjectSlot::Get: the slot holds another editor's record type; each editor reads only its own slot");
    return r;
  }

private:
  std::any value_;
};

// The hub page to open when the hub starts (kConnectionPage at start).
// Set by every editor's exit; the hub does not reset it.
extern int hubPage;
// The code page's section shown when the hub opens: set by the section choice and by the exits of
// the state-machine and block editors.
extern int codeSection;
// The built-in workshop the next editor opens; none for a normal project.
extern std::optional<std::string> workshop;
// The tutorial the state-machine editor opens or has open; none when none.
extern std::optional<std::string> tutorial;
// The number of the open challenge; kNoChallenge when none.
inline constexpr int kNoChallenge = -1;
extern int challenge;
// The challenge the code page shows in view when it is next built (the one a solved challenge
// opened); kNoChallenge when none. The page clears it once shown.
extern int challengeToShow;
// The tutorial just completed for the first time, which the code page's tutorial cards greet
// once (its badge grows in); none when none.
extern std::optional<std::string> tutorialToGreet;

// Each editor's project to open next (the state-machine, block, live and flow editors'); empty for
// a new project, a workshop or a tutorial.
extern ProjectSlot codeProject;
extern ProjectSlot scratchProject;
extern ProjectSlot liveProject;
extern ProjectSlot flowProject;

// The hub page an editor returns to: the workshop gallery when a workshop or tutorial was open,
// else the editor's own page.
inline int PageAfterEditor(int editorPage, bool workshopOrTutorialOpen) {
  return workshopOrTutorialOpen ? kWorkshopPage : editorPage;
}

}  // namespace handover
