#pragma once
// ForceUpdateScenario : ScenarioHelper. The tour a tutorial card starts instead of the tutorial
// when the robot's firmware must be updated first: the robot status panel slides in, then its
// side settings open, then only the USB update control is touchable (and pulses) until the robot
// is plugged in and ready.
#include "engine/scene/Ref.h"
#include "tutorials/tours/ScenarioHelper.h"

class RobotStatus;
class CoolSideSettings;

class ForceUpdateScenario : public ScenarioHelper {
public:
  struct View {
    engine::Ref<engine::GameObject> usbUpdate;        // the control to use
    engine::Ref<engine::GameObject> pluggedAndReady;  // active once the robot is ready for the update
  };
  explicit ForceUpdateScenario(View view) : view_(std::move(view)) {}

  bool SetupScenario() override;

protected:
  // Awake: finds the screen's RobotStatus and CoolSideSettings, then the base set-up.
  void Awake() override;

private:
  View view_;
  engine::Ref<RobotStatus> robotStatus_;
  engine::Ref<CoolSideSettings> coolSideSettings_;
};
