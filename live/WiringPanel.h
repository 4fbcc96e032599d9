#pragma once
// The wiring panel's dialog: per motor its number (a tap drives it a short way) over its left,
// stop and right buttons, beside the reverse button, the two flip switches and "Done".
#include <functional>

#include "engine/scene/GameObject.h"
#include "live/JoystickSettings.h"

struct WiringPanelView {
  engine::GameObject* root = nullptr;  // inactive until a drive control asks for it
  JoystickSettings* panel = nullptr;
};

// Under a dialog layer; `onChanged` runs after every change the panel makes.
WiringPanelView BuildWiringPanel(engine::GameObject* layer, std::function<void()> onChanged);
