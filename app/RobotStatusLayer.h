#pragma once
// The robot's status over a screen: the banner canvas with its NotificationManager, the
// reconnection after a lost link, the low-battery banner and the banners of newly plugged-in
// modules; the editors' screens also get the overlay while the robot charges. The hub builds it below its navigation bar; every other screen the app opens gets it
// from InstallRobotStatusLayer.
#include <string>

namespace hub {

// The height of the editors' top bars (the tallest of them): banners slide in below it elsewhere.
float ScreenBarMm();

// Builds the layer on the current screen; banners slide in below `topInsetMm`.
void BuildRobotStatusLayer(float topInsetMm);

// Whether the screen of that name gets the layer after its own build: not the first screen (it
// only opens the hub) nor the factory's (its tests drop the robot on purpose); a screen that made
// its own banners (the hub) keeps them.
bool WantsRobotStatusLayer(const std::string& screen);

// Whether the screen of that name gets the charging overlay: the editors, which drive the robot
// (a robot on its charger must not be driven); the overlay leads back to the hub, which stays
// usable there (its battery tile and the workshop models show the charging).
bool WantsChargingOverlay(const std::string& screen);

// From now on every screen the app opens gets the layer (engine::Scene::SetAfterEachScreen).
void InstallRobotStatusLayer();

}  // namespace hub
