#pragma once
// The hub's robot status panel for the forced-update tour: it slides in from the left edge with its
// side settings, whose USB update control opens the USB firmware update, and a marker that shows
// once the robot is plugged in and ready for it. The tour itself waits, inactive, for a tutorial
// card to start it (a robot whose firmware is too old for the tutorials).
namespace engine {
class GameObject;
}

// Builds the panel, its tap-to-hide backdrop and the tour on `canvas` (the hub's root canvas), whose
// hits the tour then filters.
void BuildForceUpdatePanel(engine::GameObject* canvas);
