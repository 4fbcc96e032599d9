#pragma once
// ConfigurationAlerts : engine::Component. Watches the robot's configuration reports and shows one
// banner per newly plugged-in module: the module's picture beside the pictures of what it enables.
#include <cstdint>
#include <optional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "ui/notifications/ModuleAlertPlan.h"

class ConfigurationAlerts : public engine::Component {
public:
  // Module pictures.
  engine::Template motorModule, servoModule, screenModule, ledModule, meteoModule, motionModule, ultrasonicModule,
      buttonModule, irModule, cameraModule, accelerometerModule, linetrackerModule;
  // Action and trigger pictures; descendants tagged "Index" show the module's index.
  engine::Template motorAction, driveAction, turnAction, servoAction, screenAction, lightAction, blinkAction,
      cameraAction, soundTrigger, obstacleTrigger, temperatureTrigger, motionTrigger, irTrigger, buttonTrigger,
      accelerometerTrigger, linetrackerAction, linetrackerTrigger;

  // One report: banners for the modules that are new against the previous report (none for the
  // first report after start while no robot was connected), then the mask is remembered.
  void OnConfiguration(std::uint64_t configInt);

protected:
  // Start: takes a connected robot's cached modules as the previous report and listens to the
  // robot's configuration reports until destroyed.
  void Start() override;
  void OnDestroy() override { subscription_.Reset(); }

private:
  void ShowBanner(const ModuleAlert& alert);

  std::optional<std::uint64_t> old_;
  std::uint64_t current_ = 0;
  engine::Subscription subscription_;
};
