/*
 * Turns axis input into motor outputs through the wiring and flips kept here, and passes wiring
 * requests to the session.
 */
#include "live/DriveController.h"

#include "engine/core/Log.h"
#include "link/Module.h"
#include "live/Joystick.h"
#include "live/LiveSession.h"

void DriveController::AxisChanged(engine::Vector2 value) {
  const engine::Vector2 turned{flipHorizontal ? -value.x : value.x, flipVertical ? -value.y : value.y};
  // Without outputs nothing is mixed and last_ keeps the previous mix.
  if (RemoteService* outputs = LiveSession::OutputsOf(this)) last_ = DriveMix::Apply(turned, setup, Module::Config(), *outputs);
}

void DriveController::OpenWiring() {
  if (LiveSession* session = LiveSession::Of(this)) session->wiringRequested().Raise(ref<DriveController>());
}

// Just stores the flag; the outputs follow at the next AxisChanged.
void DriveController::ToggleHorizontal(bool on) {
  flipHorizontal = on;
  engine::Log::Info(std::string("flipHorizontal ") + (on ? "True" : "False"));
}

void DriveController::ToggleVertical(bool on) {
  flipVertical = on;
  engine::Log::Info(std::string("flipVertical ") + (on ? "True" : "False"));
}

void DriveController::Listen(Joystick& joystick) {
  // The handler holds a ref, so an event after this component is gone does nothing.
  axis_ = joystick.onAxisChanged.Subscribe([self = ref<DriveController>()](engine::Vector2 v) {
    if (DriveController* d = self.Get()) d->AxisChanged(v);
  });
}
