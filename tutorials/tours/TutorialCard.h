#pragma once
// TutorialCard : engine::Component, kit::IRequiredHandles. One entry of the tutorial list: its
// badge shows whether the tutorial was completed (the preference under the tutorial's name is not
// 0), and a tap opens it in the editor, or, on a robot whose firmware must be updated first, starts
// the forced-update tour of the screen instead.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/kit/RequiredHandles.h"

class ProjectCodeController;

struct TutorialCardView {
  engine::Ref<engine::GameObject> badgeGrey, badgeComplete;
};

class TutorialCard : public engine::Component, public kit::IRequiredHandles {
public:
  // The firmware build that must be updated before a tutorial can run.
  static constexpr const char* kForcedUpdateFirmware = "a972251c2d80bb8e2";

  TutorialCard(std::string name, TutorialCardView view) : name_(std::move(name)), view_(std::move(view)) {}

  // The tutorial's name: its template and its preference key.
  const std::string& name() const { return name_; }
  const TutorialCardView& view() const { return view_; }
  void Complete(bool complete);
  // The card's tap.
  void LoadTutorial();
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake: finds the screen's ProjectCodeController and shows the badge from the preference.
  void Awake() override;

private:
  std::string name_;
  TutorialCardView view_;
  engine::Ref<ProjectCodeController> controller_;
};
