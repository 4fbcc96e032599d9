/*
 * Forwards robot-port calls to ZukiInterface's static functions and events, to Module for slots
 * and availability, or to the motor setup found in the scene. The port stores neither the
 * configuration nor the wiring, so a query reads what holds at the time of the call. Commands
 * return nothing, and their arguments go on unchecked and in the same order, so ranges are left to
 * the caller and the builders. Reports travel the other way: a handler given to an On method is
 * handed to an event, and the resulting subscription goes to the caller.
 */
#include "link/LinkRobotPort.h"

#include "engine/core/StaticState.h"
#include "engine/scene/Scene.h"
#include "link/Module.h"
#include "link/MotorSetupWindow.h"
#include "link/ZukiInterface.h"

namespace {
// The motor setup of the screen's motor-setup window; the default wiring without one. The window
// keeps the setup while it is closed, so an inactive window counts as well.
MotorSetup CurrentMotorSetup() {
  // The setup comes back by value, so a caller holds a snapshot and has to ask again to see later
  // changes in the window.
  if (auto* window = engine::Scene::FindObjectOfType<MotorSetupWindow>(true)) return window->MotorSetup();
  return MotorSetup{};
}
}  // namespace

// Built on the first call, which C++ makes thread-safe, so code that runs during static
// initialisation can already use it, whatever the order of the files.
LinkRobotPort& LinkRobotPort::Instance() {
  static LinkRobotPort port;
  return port;
}

namespace {
// The process-wide port's ids start afresh with every test, as with a new link.
const engine::StaticState::Registrar kIdsRegistered("link.port.ids", [] { LinkRobotPort::Instance().ids() = ActionIds{}; });
}  // namespace

// Both flags are asked of ZukiInterface anew on each call; the port remembers neither.
bool LinkRobotPort::Zuki2() const { return ZukiInterface::Zuki_2(); }
bool LinkRobotPort::Zuki3() const { return ZukiInterface::Zuki_3(); }

void LinkRobotPort::SetRunCommand(std::uint8_t run) { ZukiInterface::SetRunCommand(run); }
void LinkRobotPort::AnnounceState(std::uint8_t state) { ZukiInterface::InvokeCurrentState(state); }

void LinkRobotPort::SetLed(int id, int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue, int time,
                           int blink) {
  ZukiInterface::Zuki_1_1_SetLed(id, index, red, green, blue, time, blink);
}
// Goes to the Zuki_1_1 builder. ZukiInterface::SetMotor is a different function, reached through
// SetMotorSpeed, so the equal names do not belong together.
void LinkRobotPort::SetMotor(int id, int index, int speed, int wheel, int distance) {
  ZukiInterface::Zuki_1_1_SetMotor(id, index, speed, wheel, distance);
}
void LinkRobotPort::SetDrive(int id, int index, int reverse, int speed, int wheel, int distance) {
  ZukiInterface::Zuki_1_1_SetDrive(id, index, reverse, speed, wheel, distance);
}
// The arguments of SetDrive in the same order, with steering added at the end. All are int, so a
// swapped pair still compiles; keep the builder's order when editing.
void LinkRobotPort::SetDriveSteering(int id, int index, int reverse, int speed, int wheel, int distance, int steering) {
  ZukiInterface::Zuki_1_1_SetDriveSteering(id, index, reverse, speed, wheel, distance, steering);
}
void LinkRobotPort::SetTurn(int id, int index, int reverse, int speed, int wheel, int angle) {
  ZukiInterface::SetTurn(id, index, reverse, speed, wheel, angle);
}
void LinkRobotPort::SetServo(int id, int index, int angle) { ZukiInterface::Zuki_1_1_SetServo(id, index, angle); }
void LinkRobotPort::MotorAngle(int id, int index, int angle, bool ccw) {
  ZukiInterface::MotorAngleAction(id, index, angle, ccw);
}
void LinkRobotPort::SetLinetracker(int id, int index, int motors, int directions, int speed, int kp, int kd) {
  ZukiInterface::Zuki_1_1_SetLinetracker(id, index, motors, directions, speed, kp, kd);
}
void LinkRobotPort::PlaySound(int id, int sound) { ZukiInterface::Zuki_1_1_PlaySound(id, sound); }
void LinkRobotPort::PlayRecordedSound(int id, int sound) { ZukiInterface::Zuki_1_1_PlayRecordedSound(id, sound); }
// Takes motors and directions where SetTurn takes a single reverse value; speed, wheel and angle
// end both lists.
void LinkRobotPort::GyroAssistedTurn(int id, int index, int motors, int directions, int speed, int wheel, int angle) {
  ZukiInterface::GyroAssistedTurn(id, index, motors, directions, speed, wheel, angle);
}
void LinkRobotPort::SetLedScreen(int id, int index, const Bytes& rows, int time) {
  ZukiInterface::Zuki_1_1_SetLedScreen(id, index, rows, time);
}
void LinkRobotPort::SetLedScreenText(int id, int index, int orientation, int repeat, int rate, const Bytes& text) {
  // One port call makes two builder calls: the first takes the id, the index and the display
  // settings, the second the text alone. Both receive the whole text, so any division of it is up
  // to the builders. Keep them together and in this order, since the second names neither an
  // action nor a module.
  ZukiInterface::Zuki_1_1_SetLedScreenText1(id, index, orientation, repeat, rate, text);
  ZukiInterface::Zuki_1_1_SetLedScreenText2(text);
}
void LinkRobotPort::LoadCustomImage(int part, int index, const Bytes& half) {
  ZukiInterface::LoadCustomImage(part, index, half);
}
void LinkRobotPort::SetDisplayImage(int id, int index, int image, int orientation, int time) {
  ZukiInterface::SetDisplayImage(id, index, image, orientation, time);
}
void LinkRobotPort::LoadCustomText(int index, const Bytes& text) { ZukiInterface::LoadCustomText(index, text); }
void LinkRobotPort::SetDisplayText(int id, int index, int orientation, int length, int rate) {
  ZukiInterface::SetDisplayText(id, index, orientation, length, rate);
}
void LinkRobotPort::LoadCustomAnimationFrame(int part, int index, int frame, const Bytes& half) {
  ZukiInterface::LoadCustomAnimationFrame(part, index, frame, half);
}
// Eight ints in a row that the compiler cannot tell apart: repeats comes before reverse, and
// reverse before orientation.
void LinkRobotPort::SetAnimation(int id, int index, int animation, int repeats, int reverse, int orientation,
                                 int frames, int interval) {
  ZukiInterface::SetAnimation(id, index, animation, repeats, reverse, orientation, frames, interval);
}

// This call and the four after it carry no action id, so nothing in them ties a later action
// response to the call.
void LinkRobotPort::SetMotorSpeed(int index, int speed) { ZukiInterface::SetMotor(index, speed); }
void LinkRobotPort::SetLedColour(int index, std::uint8_t mode, const Bytes& colour) { ZukiInterface::SetLed(index, mode, colour); }
// Rows come before the index here, the other way round from SetLedScreen.
void LinkRobotPort::SetMatrix(const Bytes& rows, int index) { ZukiInterface::SetMatrix(rows, index); }
void LinkRobotPort::DisplayStop(int index) { ZukiInterface::DisplayStop(index); }
void LinkRobotPort::PlayNote(int note) { ZukiInterface::PlayNote(note); }
void LinkRobotPort::SetTune(int id, int tune, int tempo) { ZukiInterface::SetTune(id, tune, tempo); }
void LinkRobotPort::UploadCustomTune(const std::vector<std::array<std::uint8_t, 2>>& notes) {
  ZukiInterface::UploadCustomTune(notes);
}

// Proximity, light and sound triggers pass a condition and a value; the others pass a condition
// alone or, for motion, the motion.
void LinkRobotPort::SetProximityTrigger(int id, int index, int condition, int value) {
  ZukiInterface::Zuki_1_1_SetProximityTrigger(id, index, condition, value);
}
void LinkRobotPort::SetButtonTrigger(int id, int index, int condition) {
  ZukiInterface::Zuki_1_1_SetButtonTrigger(id, index, condition);
}
void LinkRobotPort::SetLightTrigger(int id, int index, int condition, int value) {
  ZukiInterface::Zuki_1_1_SetLightTrigger(id, index, condition, value);
}
void LinkRobotPort::SetMotionTrigger(int id, int index, int motion) {
  ZukiInterface::Zuki_1_1_SetMotionTrigger(id, index, motion);
}
void LinkRobotPort::SetSoundTrigger(int id, int index, int condition, int value) {
  ZukiInterface::Zuki_1_1_SetSoundTrigger(id, index, condition, value);
}
void LinkRobotPort::SetLinetrackerTrigger(int id, int index, int condition) {
  ZukiInterface::Zuki_1_1_SetLinetrackerTrigger(id, index, condition);
}
void LinkRobotPort::SetAccelerometerTrigger(int id, int index, int condition) {
  ZukiInterface::Zuki_1_1_SetAccelerometerTrigger(id, index, condition);
}

// A request gives back no reading. Subscribe to the report before asking, or a quick answer can
// find no handler.
void LinkRobotPort::RequestLightLevel(int index) { ZukiInterface::RequestLightLevel(index); }
void LinkRobotPort::RequestUltrasonic(int index) { ZukiInterface::RequestUltrasonic(index); }
void LinkRobotPort::RequestButton(int index) { ZukiInterface::RequestButton(index); }
void LinkRobotPort::RequestMotion(int index) { ZukiInterface::RequestMotion(index); }
void LinkRobotPort::RequestSoundLevel(int index) { ZukiInterface::RequestSoundLevel(index); }
void LinkRobotPort::RequestLinetracker(int index) { ZukiInterface::RequestLinetracker(index); }
void LinkRobotPort::RequestAccelerometer(int index) { ZukiInterface::RequestAccelerometer(index); }

engine::Subscription LinkRobotPort::OnActionResponse(std::function<void(std::uint8_t, std::uint8_t)> handler) {
  return ZukiInterface::ActionResponseEvent.Subscribe(std::move(handler));
}
// The handler gets the bytes by reference, so it should copy whatever it keeps beyond the call.
engine::Subscription LinkRobotPort::OnCommand(std::function<void(std::uint8_t, const Bytes&)> handler) {
  return ZukiInterface::CommandEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnLightLevel(std::function<void(std::uint16_t, int)> handler) {
  return ZukiInterface::LightLevelEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnProximity(std::function<void(std::uint32_t, int)> handler) {
  return ZukiInterface::ProximityEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnSoundLevel(std::function<void(std::uint8_t, int)> handler) {
  return ZukiInterface::SoundLevelEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnLinetracker(LinetrackerHandler handler) {
  return ZukiInterface::LinetrackerEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnAccelerometer(std::function<void(bool, bool, bool, int)> handler) {
  return ZukiInterface::AccelerometerEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnButton(std::function<void(std::uint8_t, int)> handler) {
  return ZukiInterface::ButtonEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnMotion(std::function<void(std::uint8_t, int)> handler) {
  return ZukiInterface::MotionDetectorEvent.Subscribe(std::move(handler));
}
engine::Subscription LinkRobotPort::OnConfiguration(std::function<void()> handler) {
  // The event carries the configuration bytes, but the port's handler takes none, so this wrapper
  // drops them. The handler is moved into the closure and lives as long as the closure does. It
  // must not be empty: the wrapper calls it unconditionally, and an empty std::function throws
  // when called.
  return ZukiInterface::ZukiConfigurationEvent.Subscribe(
      [handler = std::move(handler)](const ZukiInterface::Bytes&) { handler(); });
}

// The Module:: prefix is needed: without it the name would find this method, which would then call
// itself without end.
int LinkRobotPort::NumberForType(ModuleType kind) const { return Module::NumberForType(kind); }
bool LinkRobotPort::ModuleAvailable(ModuleType kind, int index) const {
  // The cast keeps the bits of configInt and makes the top one plain data instead of a sign. Motor
  // index 4 lies past the four low bits and tests bit 18. Index 6, one past the last motor slot,
  // would test bit 20, which stands for servo index 2, so compare an index with NumberForType
  // first.
  return Module::ModuleAvailable(kind, index, static_cast<std::uint64_t>(ZukiInterface::configInt()));
}

// Looks the window up on each call, so a changed setup counts from the next call on, at the price
// of a scene search each time.
RobotPort::Rotation LinkRobotPort::GetRotation(int index) const { return CurrentMotorSetup().GetRotation(index); }
bool LinkRobotPort::MotorsReversed() const { return CurrentMotorSetup().reverse; }
