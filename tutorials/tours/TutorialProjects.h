#pragma once
// TutorialProjects : ScenarioHelper. The tutorial list's badge tour: once a tutorial has been
// completed for the first time (`handover::tutorialToGreet`), the next visit of the list greets it: after the
// first tutorial the pager shows its first page, slides to the cards after 1 s, and 1 s later the
// badge fades in while it shrinks from three times its size. Without a badge to greet, the tour's
// object goes at creation.
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "tutorials/tours/ScenarioHelper.h"

class Pages;

class TutorialProjects : public ScenarioHelper {
public:
  explicit TutorialProjects(engine::Ref<Pages> pages) : pages_(std::move(pages)) {}

  // Card name → its complete badge.
  const std::map<std::string, engine::Ref<engine::Image>>& badges() const { return badges_; }
  bool SetupScenario() override;

protected:
  // Awake: with a badge to greet, gathers the cards' badges and hides that one; else goes.
  void Awake() override;

private:
  engine::Ref<Pages> pages_;
  std::map<std::string, engine::Ref<engine::Image>> badges_;
};
