/*
 * Declares the concrete robot port: commands, triggers and sensor requests go out through void
 * methods, and answers come back through the On subscriptions. A caller therefore subscribes first
 * and sends afterwards. The class adds no data of its own, so what it reports depends on
 * ZukiInterface, on the scene and on what its base holds.
 */
#pragma once
// LinkRobotPort: the robot port of the app. Commands go out through ZukiInterface's builders,
// reports come from its static events, modules are read from the cached configuration and the
// motor setup from the screen's motor-setup window (the default wiring without one).
#include <functional>

#include "link/RobotPort.h"

// A second instance would still drive the same ZukiInterface, whose functions and events are
// static; only the state in the base would be separate.
class LinkRobotPort : public RobotPort {
public:
  bool Zuki2() const override;
  bool Zuki3() const override;

  void SetRunCommand(std::uint8_t run) override;
  void AnnounceState(std::uint8_t state) override;

  // From here to SetAnimation a command that has an action id takes it first; the three LoadCustom
  // calls have none.
  void SetLed(int id, int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue, int time, int blink) override;
  void SetMotor(int id, int index, int speed, int wheel, int distance) override;
  void SetDrive(int id, int index, int reverse, int speed, int wheel, int distance) override;
  void SetDriveSteering(int id, int index, int reverse, int speed, int wheel, int distance, int steering) override;
  void SetTurn(int id, int index, int reverse, int speed, int wheel, int angle) override;
  void SetServo(int id, int index, int angle) override;
  void MotorAngle(int id, int index, int angle, bool ccw) override;
  void SetLinetracker(int id, int index, int motors, int directions, int speed, int kp, int kd) override;
  void PlaySound(int id, int sound) override;
  void PlayRecordedSound(int id, int sound) override;
  void GyroAssistedTurn(int id, int index, int motors, int directions, int speed, int wheel, int angle) override;
  void SetLedScreen(int id, int index, const Bytes& rows, int time) override;
  void SetLedScreenText(int id, int index, int orientation, int repeat, int rate, const Bytes& text) override;
  void LoadCustomImage(int part, int index, const Bytes& half) override;
  void SetDisplayImage(int id, int index, int image, int orientation, int time) override;
  void LoadCustomText(int index, const Bytes& text) override;
  void SetDisplayText(int id, int index, int orientation, int length, int rate) override;
  void LoadCustomAnimationFrame(int part, int index, int frame, const Bytes& half) override;
  void SetAnimation(int id, int index, int animation, int repeats, int reverse, int orientation, int frames,
                    int interval) override;

  void SetMotorSpeed(int index, int speed) override;
  void SetLedColour(int index, std::uint8_t mode, const Bytes& colour) override;
  void SetMatrix(const Bytes& rows, int index) override;
  void DisplayStop(int index) override;
  void PlayNote(int note) override;
  void SetTune(int id, int tune, int tempo) override;
  void UploadCustomTune(const std::vector<std::array<std::uint8_t, 2>>& notes) override;

  void SetProximityTrigger(int id, int index, int condition, int value) override;
  void SetButtonTrigger(int id, int index, int condition) override;
  void SetLightTrigger(int id, int index, int condition, int value) override;
  void SetMotionTrigger(int id, int index, int motion) override;
  void SetSoundTrigger(int id, int index, int condition, int value) override;
  void SetLinetrackerTrigger(int id, int index, int condition) override;
  void SetAccelerometerTrigger(int id, int index, int condition) override;

  void RequestLightLevel(int index) override;
  void RequestUltrasonic(int index) override;
  void RequestButton(int index) override;
  void RequestMotion(int index) override;
  void RequestSoundLevel(int index) override;
  void RequestLinetracker(int index) override;
  void RequestAccelerometer(int index) override;

  // The port keeps no copy of the returned handle, so ending the subscription is up to the caller.
  // Do it before anything the handler captures goes away, as ModuleVisible does in OnDestroy.
  engine::Subscription OnActionResponse(std::function<void(std::uint8_t, std::uint8_t)> handler) override;
  engine::Subscription OnCommand(std::function<void(std::uint8_t, const Bytes&)> handler) override;
  engine::Subscription OnLightLevel(std::function<void(std::uint16_t, int)> handler) override;
  // The first argument is 32 bits wide here, against 16 for light and 8 for sound. A lambda with a
  // narrower parameter still compiles and would cut large values.
  engine::Subscription OnProximity(std::function<void(std::uint32_t, int)> handler) override;
  engine::Subscription OnButton(std::function<void(std::uint8_t, int)> handler) override;
  engine::Subscription OnMotion(std::function<void(std::uint8_t, int)> handler) override;
  engine::Subscription OnSoundLevel(std::function<void(std::uint8_t, int)> handler) override;
  engine::Subscription OnLinetracker(LinetrackerHandler handler) override;
  engine::Subscription OnAccelerometer(std::function<void(bool, bool, bool, int)> handler) override;
  // Tells that a configuration arrived, not what it holds; the handler can ask ModuleAvailable for
  // that.
  engine::Subscription OnConfiguration(std::function<void()> handler) override;

  // Counts the slots a kind can have, not the modules plugged in: 6 for Motor whatever the robot
  // reports, and 0 for None.
  int NumberForType(ModuleType kind) const override;
  // Tests the module's bit in the reported mask. A kind without slots, such as None, has an empty
  // mask and so counts as available.
  bool ModuleAvailable(ModuleType kind, int index) const override;

  // Depends on the motor-setup window of the current scene, so the answer can change with the
  // screen.
  Rotation GetRotation(int index) const override;
  bool MotorsReversed() const override;

  // The process-wide instance RobotPort::Current falls back to.
  static LinkRobotPort& Instance();
};
