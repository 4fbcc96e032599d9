#pragma once
// The robot's home network on the robot page: a button that a robot which joins a home Wi-Fi
// (a first-generation main block, which downloads its updates over it) shows, and the dialog it
// opens, whose WiFiDialog hands the robot the network's name and password.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace hub {

// FirstGenerationOnly : engine::Component. Keeps `target` shown exactly while the connected robot
// reports a first-generation firmware; follows every version report.
class FirstGenerationOnly : public engine::Component {
public:
  explicit FirstGenerationOnly(engine::Ref<engine::GameObject> target) : target_(std::move(target)) {}
  static bool Applies();

protected:
  // Awake: subscribed from creation, so a report before the page is shown still counts.
  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override;

private:
  void Refresh();
  engine::Ref<engine::GameObject> target_;
  engine::Subscription version_, state_;
};

// Builds the dialog on its own layer over the hub, hidden; `open` shows it.
void BuildHomeWiFiDialog(engine::Button* open);

}  // namespace hub
