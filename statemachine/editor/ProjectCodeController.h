#pragma once
// ProjectCodeController (component): the grid of saved state programs on the hub's projects page,
// and the doors into the editor (screen "code"): a saved program, a new one, a tutorial, a
// built-in workshop program. Each door writes the hand-over values the editor reads, then opens it.
//
// Unlike the library's default, a tutorial or workshop whose GUID text cannot be read opens with
// the empty GUID (not a fresh one), and every door closes an open challenge.
#include <functional>
#include <string>

#include "projects/CardCross.h"
#include "projects/ProjectGrid.h"
#include "projects/ProjectPage.h"
#include "statemachine/editor/ProjectCode.h"

class ProjectCodeController : public Zukiworks::Orrery::ProjectGrid {
public:
  explicit ProjectCodeController(Zukiworks::Orrery::ProjectGridDef def);

  void LoadProject(const Zukiworks::Orrery::ProjectXml* xml) override;
  void LoadTutorial(const std::string& name, const std::string& guid) override;
  void LoadWorkshop(const std::string& name, const std::string& guid) override { LoadCodeWorkshop(name, guid); }
  void LoadCodeWorkshop(const std::string& name, const std::string& guid);
  // Opens the live panel (screen "live") with nothing handed over; `index` is not used.
  void LoadPlayWorkshop(int index);

  // The same doors for callers without a grid (the workshop gallery's start button).
  static void OpenTutorial(const std::string& name, const std::string& guid);
  static void OpenWorkshop(const std::string& name, const std::string& guid);

protected:
  std::vector<std::unique_ptr<Zukiworks::Orrery::ProjectXml>> LoadRecords() const override;
  void HandOver(handover::ProjectSlot& slot, const Zukiworks::Orrery::ProjectXml* xml) const override;

private:
  static void OpenGuided(std::optional<std::string> tutorial, std::optional<std::string> workshop, const std::string& guid);
};

// Builds the state-machine project page's content under `page` (a hub page): the grid of saved
// programs with the new-program control first. On a small screen the cards are the small ones.
// `header`, when given, fills a column above the grid that scrolls with it (the tutorial list);
// it runs once the page's controller exists. `cross`, when given, puts a delete cross on every
// card (the hub's edit switch shows them).
ProjectCodeController* BuildCodeProjectsPage(engine::GameObject* page,
                                             const std::function<void(engine::GameObject*)>& header = {},
                                             const Zukiworks::Orrery::CardCrossMaker& cross = {});
