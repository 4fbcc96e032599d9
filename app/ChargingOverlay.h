#pragma once
// The overlay that covers a screen while the connected robot is on external power or charging:
// its name, a battery that fills step by step, what to do, and Disconnect.

namespace hub {

// Builds the overlay on the current screen (hidden until its ChargingScreen finds it due).
void BuildChargingOverlay();

}  // namespace hub
