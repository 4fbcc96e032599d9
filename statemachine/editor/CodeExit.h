#pragma once
// How the editor leaves its screen: the decision (save or not, where, with a preview or not, the
// save window, the hub page to return to) and the save itself.
//
// Decisions on faults: a save that cannot be written keeps the editor open with nothing lost (the
// screen shows a banner and the child can try again); a preview that cannot be made or written is
// logged and the program is still saved.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "statemachine/editor/ProjectCodeXml.h"

struct ExitSituation {
  bool workshopOpen = false;
  bool tutorialOpen = false;
  int challenge = -1;           // the open challenge's number; -1 for none
  bool challengeSolved = false;
  bool projectChanged = false;  // the session's changed flag
  bool tilesOnScreen = false;   // an action, trigger or loop tile is on the screen
};

struct ExitPlan {
  enum class Path { New, Current, Solution };

  bool unlockNextWorkshop = false;  // before anything else, whatever follows
  bool showSaveWindow = false;      // a changed workshop program: ask, and stop here
  bool save = false;
  Path path = Path::New;            // the file saved to (when saving)
  bool writePreview = false;
  int hubPage = 2;                  // the hub's page after leaving
};

// The back control's decision. `hasCurrentFile`: the program was opened from a saved file.
ExitPlan PlanExit(const ExitSituation& s, bool hasCurrentFile);

// Saves `content` as `name` at `path` (a free path for none) and, with `preview`, writes the
// picture it returns (PNG bytes; empty when none could be made) beside it as "<file>.xml.png".
// The record written, or nothing when the program could not be written.
std::optional<ProjectCodeXml> SaveProgram(const std::string& name, std::optional<std::string> path, const ProjectCodeXml& content,
                                          const std::function<std::vector<std::uint8_t>()>& preview);

// The saved solution of challenge `index`: "/Solutions/Solution<index>.xml" in the data folder
// (the folder is made when missing).
std::string SolutionPath(int index);
