/*
 * Counts each ShowDialog call and logs whether the user asked for it.
 */
#include "app/HubHooks.h"

#include "engine/core/Log.h"

void NewFirmwareUpdate::ShowDialog(bool userAsked) {
  ++timesShown_;
  engine::Log::Info(std::string("Firmware update dialog opened") + (userAsked ? " on request" : ": the robot is behind"));
}
