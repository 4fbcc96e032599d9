#pragma once
// ModuleVisibleFirmware : engine::Component. Decides once, when it starts, whether its object
// stays shown for the connected main block's firmware: with `longMessage` the firmware must
// speak long messages (a dotted version), and without `newBoard` it must also be of the first
// generation.
#include "engine/scene/Component.h"

class ModuleVisibleFirmware : public engine::Component {
public:
  bool longMessage = true;
  bool newBoard = true;

protected:
  // Start: reads the cached firmware version as it is at that moment.
  void Start() override;
};
