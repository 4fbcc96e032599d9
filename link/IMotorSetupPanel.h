#pragma once
// What the motor-setup window needs of its panel: take a setup to show and edit. The panel
// colours every slot's buttons and the reverse button after it, and later taps change that
// same setup. The code editors' MotorSetupPanel (ui/widgets) implements it.
#include <memory>

#include "link/MotorSetup.h"

class IMotorSetupPanel {
public:
  virtual ~IMotorSetupPanel() = default;
  virtual void SetMotorSetup(std::shared_ptr<MotorSetup> setup) = 0;
};
