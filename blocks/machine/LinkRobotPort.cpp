/*
 * Connects the block runtime's port interface to the app's link code by plain forwarding; the
 * class declares no fields of its own. Arguments pass on unchecked and in the same order. Two
 * calls adapt something: the configuration word is cast to 64 bits for the module lookup, and the
 * configuration event's bytes are dropped before the handler runs.
 */
#include "blocks/machine/LinkRobotPort.h"

#include "engine/scene/Scene.h"
#include "link/Module.h"
#include "link/MotorSetupWindow.h"
#include "link/ZukiInterface.h"

namespace ScratchMachine {

namespace {
// The motor setup of the screen's motor-setup window; the default wiring without one.
MotorSetup CurrentMotorSetup() {
  // Looked up again on each call and returned by value, so a query sees the setup of that moment
  // and keeps no reference into the window.
  if (auto* window = engine::Scene::FindObjectOfType<MotorSetupWindow>(true)) return window->MotorSetup();
  return MotorSetup{};
}
}  // namespace

RobotPort* LinkRobotPortInstance() { return &LinkRobotPort::Instance(); }

LinkRobotPort& LinkRobotPort::Instance() {
  // Built on the first call, once even if threads race for it, and destroyed at program exit.
  static LinkRobotPort port;
  return port;
}

bool LinkRobotPort::Zuki2() const { return ZukiInterface::Zuki_2(); }
bool LinkRobotPort::Zuki3() const { return ZukiInterface::Zuki_3(); }

// This and the other Zuki_1_1_ builders are called whatever Zuki2 and Zuki3 answer; a caller that
// must tell the models apart does so before it calls.
void LinkRobotPort::SetLed(int id, int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue, int time,
                           int blink) {
  ZukiInterface::Zuki_1_1_SetLed(id, index, red, green, blue, time, blink);
}
void LinkRobotPort::SetMotor(int id, int index, int speed, int wheel, int distance) {
  ZukiInterface::Zuki_1_1_SetMotor(id, index, speed, wheel, distance);
}
void LinkRobotPort::SetDrive(int id, int index, int reverse, int speed, int wheel, int distance) {
  ZukiInterface::Zuki_1_1_SetDrive(id, index, reverse, speed, wheel, distance);
}
void LinkRobotPort::SetServo(int id, int index, int angle) { ZukiInterface::Zuki_1_1_SetServo(id, index, angle); }
void LinkRobotPort::PlaySound(int id, int sound) { ZukiInterface::Zuki_1_1_PlaySound(id, sound); }
void LinkRobotPort::GyroAssistedTurn(int id, int index, int motors, int directions, int speed, int wheel, int angle) {
  ZukiInterface::GyroAssistedTurn(id, index, motors, directions, speed, wheel, angle);
}

// The four requests hand back no reading; reports reach the runtime through the event
// subscriptions below.
void LinkRobotPort::RequestLightLevel(int index) { ZukiInterface::RequestLightLevel(index); }
void LinkRobotPort::RequestUltrasonic(int index) { ZukiInterface::RequestUltrasonic(index); }
void LinkRobotPort::RequestButton(int index) { ZukiInterface::RequestButton(index); }
void LinkRobotPort::RequestMotion(int index) { ZukiInterface::RequestMotion(index); }

// The events are static, so they do not end with a subscriber. The caller has to keep the returned
// subscription as the handle to its handler, as Machine does in its members.
engine::Subscription LinkRobotPort::OnActionResponse(std::function<void(std::uint8_t, std::uint8_t)> handler) {
  return ZukiInterface::ActionResponseEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnCommand(std::function<void(std::uint8_t, const Bytes&)> handler) {
  return ZukiInterface::CommandEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnLightLevel(std::function<void(std::uint16_t, int)> handler) {
  return ZukiInterface::LightLevelEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnProximity(std::function<void(std::uint32_t, int)> handler) {
  return ZukiInterface::ProximityEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnButton(std::function<void(std::uint8_t, int)> handler) {
  return ZukiInterface::ButtonEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnMotion(std::function<void(std::uint8_t, int)> handler) {
  return ZukiInterface::MotionDetectorEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnConfiguration(std::function<void()> handler) {
  // The lambda owns the moved handler, which therefore lasts as long as the lambda itself. The
  // handler must not be empty: calling an empty std::function throws when the event fires.
  return ZukiInterface::ZukiConfigurationEvent.Subscribe(
      [handler = std::move(handler)](const ZukiInterface::Bytes&) { handler(); });
}

int LinkRobotPort::NumberForType(ModuleKind kind) const { return Module::NumberForType(kind); }
// Reads the configuration on each call, so the answer can change between two calls.
bool LinkRobotPort::ModuleAvailable(ModuleKind kind, int index) const {
  return Module::ModuleAvailable(kind, index, static_cast<std::uint64_t>(ZukiInterface::configInt()));
}

MotorRotation LinkRobotPort::GetRotation(int index) const {
  return CurrentMotorSetup().GetRotation(index);
}
// Does its own window lookup, apart from the one in GetRotation, so two queries in a row need not
// come from the same setup.
bool LinkRobotPort::MotorsReversed() const { return CurrentMotorSetup().reverse; }

}  // namespace ScratchMachine
