#pragma once
// HelpTracker : engine::Component, on a help screen. Tells the analytics recorder when the screen
// is shown (HelpEnter) and hidden (HelpExit), with the help's kind and the id of the state-machine
// project in hand; nothing when no recorder runs.
#include "account/ZukiAnalytics.h"
#include "engine/scene/Component.h"

namespace help {

struct HelpTrackerDef {
  Zukiworks::User::ZukiAnalytics::HelpType helpType = Zukiworks::User::ZukiAnalytics::HelpType::MainMenu;
};

class HelpTracker : public engine::Component {
public:
  explicit HelpTracker(HelpTrackerDef def = {}) : def_(def) {}

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  HelpTrackerDef def_;
};

}  // namespace help
