#pragma once
// The app shell's screens, built in code: the hub "vu_doziv" with its pages, and the connection
// page's device row.
#include "engine/scene/Scene.h"

namespace hub {

// One device row of the connection page, carrying a ConnectionButton: the whole row connects.
engine::GameObject* ConnectionRow(engine::GameObject* parent);
// Builds the hub screen's objects (the screen builder of "vu_doziv").
void BuildHubScreen();
// Registers the app shell's screens by name: "splash" (the first screen, which opens the hub),
// "vu_doziv", and "connection" (the hub opened on its connection page); from then on every other
// screen gets the robot status layer (RobotStatusLayer.h).
void RegisterAppScreens();

}  // namespace hub
