/*
 * Stands in for the robot in both directions, so a test can drive a runtime and compare its
 * commands as strings. Outgoing calls become text in one ordered list, and those with an id also
 * leave that id in a second list, from which a test can answer them. Incoming reports are events:
 * the runtime subscribes through the port's interface and the test raises them by hand, as nothing
 * here replies by itself. Questions about modules and motors are answered from public fields that
 * the test sets beforehand. A scoped guard makes such a port the current one and has to be in
 * place before the runtime is created.
 */
#pragma once
// A fake robot port for runtime tests: records every command as text ("SetMotor(5,1,100,89,200)"),
// lets a test raise robot reports, and holds a firmware generation, a module configuration and a
// motor setup. No link, no frames: what a runtime sends is what it asked its port for.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "link/RobotPort.h"

namespace testsupport {

// Commands with an id go through Action, and the others are pushed straight to `sent`. A new
// command has to follow the same split, or AnswerLast will pick the wrong id.
class FakeRobotPort : public RobotPort {
public:
  using ModuleKind = ModuleType;
  using MotorRotation = RobotPort::Rotation;

  // Both generations are reported by default; a test for just one of them clears the other flag.
  bool zuki2 = true, zuki3 = true;
  std::vector<std::string> sent;
  std::vector<int> sentIds;  // id of every action and trigger command, in order (not the port's own ids())
  std::set<std::pair<int, int>> missing;  // (kind, index) not present
  // Indexed from 0, so the default has motors 0, 2 and 4 turning left and 1, 3 and 5 turning
  // right.
  std::array<MotorRotation, 6> rotation{MotorRotation::Left, MotorRotation::Right, MotorRotation::Left,
                                        MotorRotation::Right, MotorRotation::Left, MotorRotation::Right};
  bool reversed = false;

  // The events are public so that a test can call Raise on them directly; the matching On...
  // methods below only hand out subscriptions.
  engine::Event<std::uint8_t, std::uint8_t> actionResponse;
  engine::Event<std::uint8_t, const Bytes&> command;
  engine::Event<std::uint16_t, int> light;
  engine::Event<std::uint32_t, int> proximity;
  engine::Event<std::uint8_t, int> button;
  engine::Event<std::uint8_t, int> motion;
  engine::Event<std::uint8_t, int> soundLevel;
  engine::Event<std::uint16_t, std::uint16_t, std::uint16_t, int, std::uint8_t, std::uint8_t, std::uint8_t> linetracker;
  engine::Event<bool, bool, bool, int> accelerometer;
  engine::Event<> configuration;

  bool Zuki2() const override { return zuki2; }
  bool Zuki3() const override { return zuki3; }

  // There is no id to answer, so the text goes to `sent` alone and sentIds stays as it was.
  void SetRunCommand(std::uint8_t run) override { sent.push_back("SetRunCommand(" + J({run}) + ")"); }
  void AnnounceState(std::uint8_t state) override { sent.push_back("AnnounceState(" + J({state}) + ")"); }

  // The id is passed twice, to Action for sentIds and as the first number of the text, so expected
  // strings must include it: id 5, index 1, colour 255,0,0, time 10 and blink 0 read
  // "SetLed(5,1,255,0,0,10,0)".
  void SetLed(int id, int index, std::uint8_t r, std::uint8_t g, std::uint8_t b, int time, int blink) override {
    Action(id, "SetLed(" + J({id, index, r, g, b, time, blink}) + ")");
  }
  void SetMotor(int id, int index, int speed, int wheel, int distance) override {
    Action(id, "SetMotor(" + J({id, index, speed, wheel, distance}) + ")");
  }
  void SetDrive(int id, int index, int reverse, int speed, int wheel, int distance) override {
    Action(id, "SetDrive(" + J({id, index, reverse, speed, wheel, distance}) + ")");
  }
  void SetDriveSteering(int id, int index, int reverse, int speed, int wheel, int distance, int steering) override {
    Action(id, "SetDriveSteering(" + J({id, index, reverse, speed, wheel, distance, steering}) + ")");
  }
  void SetTurn(int id, int index, int reverse, int speed, int wheel, int angle) override {
    Action(id, "SetTurn(" + J({id, index, reverse, speed, wheel, angle}) + ")");
  }
  void SetServo(int id, int index, int angle) override { Action(id, "SetServo(" + J({id, index, angle}) + ")"); }
  // The flag is written as 1 or 0 like the other numbers: id 3, index 1, angle 90 and ccw true
  // give "MotorAngle(3,1,90,1)".
  void MotorAngle(int id, int index, int angle, bool ccw) override {
    Action(id, "MotorAngle(" + J({id, index, angle, ccw ? 1 : 0}) + ")");
  }
  void SetLinetracker(int id, int index, int motors, int directions, int speed, int kp, int kd) override {
    Action(id, "SetLinetracker(" + J({id, index, motors, directions, speed, kp, kd}) + ")");
  }
  void PlaySound(int id, int sound) override { Action(id, "PlaySound(" + J({id, sound}) + ")"); }
  void PlayRecordedSound(int id, int sound) override { Action(id, "PlayRecordedSound(" + J({id, sound}) + ")"); }
  void GyroAssistedTurn(int id, int index, int motors, int directions, int speed, int wheel, int angle) override {
    Action(id, "GyroAssistedTurn(" + J({id, index, motors, directions, speed, wheel, angle}) + ")");
  }
  // Bytes stand in square brackets at their place in the parameter order: id 4, index 0, rows 1
  // and 2 and time 10 give "SetLedScreen(4,0,[1,2],10)".
  void SetLedScreen(int id, int index, const Bytes& rows, int time) override {
    Action(id, "SetLedScreen(" + J({id, index}) + ",[" + B(rows) + "]," + J({time}) + ")");
  }
  void SetLedScreenText(int id, int index, int orientation, int repeat, int rate, const Bytes& text) override {
    Action(id, "SetLedScreenText(" + J({id, index, orientation, repeat, rate}) + ",[" + B(text) + "])");
  }
  // The load calls carry no id, so after a load followed by its display command AnswerLast answers
  // the display command.
  void LoadCustomImage(int part, int index, const Bytes& half) override {
    sent.push_back("LoadCustomImage(" + J({part, index}) + ",[" + B(half) + "])");
  }
  void SetDisplayImage(int id, int index, int image, int orientation, int time) override {
    Action(id, "SetDisplayImage(" + J({id, index, image, orientation, time}) + ")");
  }
  void LoadCustomText(int index, const Bytes& text) override {
    sent.push_back("LoadCustomText(" + J({index}) + ",[" + B(text) + "])");
  }
  void SetDisplayText(int id, int index, int orientation, int length, int rate) override {
    Action(id, "SetDisplayText(" + J({id, index, orientation, length, rate}) + ")");
  }
  void LoadCustomAnimationFrame(int part, int index, int frame, const Bytes& half) override {
    sent.push_back("LoadCustomAnimationFrame(" + J({part, index, frame}) + ",[" + B(half) + "])");
  }
  void SetAnimation(int id, int index, int animation, int repeats, int reverse, int orientation, int frames,
                    int interval) override {
    Action(id, "SetAnimation(" + J({id, index, animation, repeats, reverse, orientation, frames, interval}) + ")");
  }

  void SetMotorSpeed(int index, int speed) override { sent.push_back("SetMotorSpeed(" + J({index, speed}) + ")"); }
  void SetLedColour(int index, std::uint8_t mode, const Bytes& colour) override {
    sent.push_back("SetLedColour(" + J({index, mode}) + ",[" + B(colour) + "])");
  }
  void SetMatrix(const Bytes& rows, int index) override { sent.push_back("SetMatrix([" + B(rows) + "]," + J({index}) + ")"); }
  void DisplayStop(int index) override { sent.push_back("DisplayStop(" + J({index}) + ")"); }
  void PlayNote(int note) override { sent.push_back("PlayNote(" + J({note}) + ")"); }
  void SetTune(int id, int tune, int tempo) override { Action(id, "SetTune(" + J({id, tune, tempo}) + ")"); }
  void UploadCustomTune(const std::vector<std::array<std::uint8_t, 2>>& notes) override {
    std::string s;
    // The pairs are flattened into one list: the notes {60,4} and {62,2} give
    // "UploadCustomTune([60,4,62,2])", and no notes give "UploadCustomTune([])".
    for (const auto& n : notes) s += (s.empty() ? "" : ",") + J({n[0], n[1]});
    sent.push_back("UploadCustomTune([" + s + "])");
  }

  // Triggers share Action and sentIds with the actions, so Answer works on their ids in the same
  // way.
  void SetProximityTrigger(int id, int index, int condition, int value) override {
    Action(id, "SetProximityTrigger(" + J({id, index, condition, value}) + ")");
  }
  void SetButtonTrigger(int id, int index, int condition) override {
    Action(id, "SetButtonTrigger(" + J({id, index, condition}) + ")");
  }
  void SetLightTrigger(int id, int index, int condition, int value) override {
    Action(id, "SetLightTrigger(" + J({id, index, condition, value}) + ")");
  }
  void SetMotionTrigger(int id, int index, int motion) override {
    Action(id, "SetMotionTrigger(" + J({id, index, motion}) + ")");
  }
  void SetSoundTrigger(int id, int index, int condition, int value) override {
    Action(id, "SetSoundTrigger(" + J({id, index, condition, value}) + ")");
  }
  void SetLinetrackerTrigger(int id, int index, int condition) override {
    Action(id, "SetLinetrackerTrigger(" + J({id, index, condition}) + ")");
  }
  void SetAccelerometerTrigger(int id, int index, int condition) override {
    Action(id, "SetAccelerometerTrigger(" + J({id, index, condition}) + ")");
  }

  // A request is only logged. The test has to raise the matching event, here `light`, for the
  // runtime to see a value.
  void RequestLightLevel(int index) override { sent.push_back("RequestLightLevel(" + J({index}) + ")"); }
  void RequestUltrasonic(int index) override { sent.push_back("RequestUltrasonic(" + J({index}) + ")"); }
  void RequestButton(int index) override { sent.push_back("RequestButton(" + J({index}) + ")"); }
  void RequestMotion(int index) override { sent.push_back("RequestMotion(" + J({index}) + ")"); }
  void RequestSoundLevel(int index) override { sent.push_back("RequestSoundLevel(" + J({index}) + ")"); }
  void RequestLinetracker(int index) override { sent.push_back("RequestLinetracker(" + J({index}) + ")"); }
  void RequestAccelerometer(int index) override { sent.push_back("RequestAccelerometer(" + J({index}) + ")"); }

  engine::Subscription OnActionResponse(std::function<void(std::uint8_t, std::uint8_t)> h) override {
    return actionResponse.Subscribe(std::move(h));
  }
  engine::Subscription OnCommand(std::function<void(std::uint8_t, const Bytes&)> h) override {
    return command.Subscribe(std::move(h));
  }
  engine::Subscription OnLightLevel(std::function<void(std::uint16_t, int)> h) override { return light.Subscribe(std::move(h)); }
  engine::Subscription OnProximity(std::function<void(std::uint32_t, int)> h) override {
    return proximity.Subscribe(std::move(h));
  }
  engine::Subscription OnButton(std::function<void(std::uint8_t, int)> h) override { return button.Subscribe(std::move(h)); }
  engine::Subscription OnMotion(std::function<void(std::uint8_t, int)> h) override { return motion.Subscribe(std::move(h)); }
  engine::Subscription OnSoundLevel(std::function<void(std::uint8_t, int)> h) override { return soundLevel.Subscribe(std::move(h)); }
  engine::Subscription OnLinetracker(LinetrackerHandler h) override { return linetracker.Subscribe(std::move(h)); }
  engine::Subscription OnAccelerometer(std::function<void(bool, bool, bool, int)> h) override {
    return accelerometer.Subscribe(std::move(h));
  }
  engine::Subscription OnConfiguration(std::function<void()> h) override { return configuration.Subscribe(std::move(h)); }

  // The 6 for motors agrees with the size of `rotation`. The counts are fixed and do not shrink
  // when a module is marked as missing.
  int NumberForType(ModuleKind kind) const override {
    switch (kind) {
      case ModuleKind::Motor: case ModuleKind::Servo: return 6;
      case ModuleKind::LedRgb: case ModuleKind::LedMatrix: return 8;
      default: return 4;
    }
  }
  // Presence is stored by exception: with `missing` empty every module is there, and the index is
  // not checked against NumberForType.
  bool ModuleAvailable(ModuleKind kind, int index) const override {
    return missing.count({static_cast<int>(kind), index}) == 0;
  }
  // Repeated calls do no harm, since the set holds a pair once and erasing an absent pair does
  // nothing.
  void SetPresent(ModuleKind kind, int index, bool present) {
    if (present)
      missing.erase({static_cast<int>(kind), index});
    else
      missing.insert({static_cast<int>(kind), index});
  }
  // at() throws for an index outside 0 to 5; a negative one becomes a huge size_t and throws too.
  // The result does not take `reversed` into account, which callers read separately.
  MotorRotation GetRotation(int index) const override { return rotation.at(static_cast<std::size_t>(index)); }
  bool MotorsReversed() const override { return reversed; }

  // Answers the command sent last (or `id`) with status 1.
  void Answer(int id) { actionResponse.Raise(static_cast<std::uint8_t>(id), 1); }
  // Needs at least one command with an id since the last Clear, because back() on an empty vector
  // is undefined. Answer narrows the id to a byte, so 257 would be raised as 1.
  void AnswerLast() { Answer(sentIds.back()); }
  // Looks at `sent`, which also holds commands without an id, so this text may belong to a later
  // command than the one AnswerLast answers.
  std::string Last() const { return sent.empty() ? std::string() : sent.back(); }
  // Every command since the last Clear, joined by " | ".
  std::string Log() const {
    std::string out;
    for (const auto& s : sent) out += (out.empty() ? "" : " | ") + s;
    return out;
  }
  // Both lists are emptied together so that no id outlives its text. Subscriptions, missing
  // modules and the motor setup stay as they are.
  void Clear() {
    sent.clear();
    sentIds.clear();
  }

private:
  // The lists can differ in length, since commands without an id are only in `sent`; the same
  // position in both need not mean the same command.
  void Action(int id, std::string text) {
    sentIds.push_back(id);
    sent.push_back(std::move(text));
  }
  // The comma goes in front of every number but the first, which works because to_string never
  // returns an empty string: {5,1,100} gives "5,1,100".
  static std::string J(std::initializer_list<int> v) {
    std::string s;
    for (int x : v) s += (s.empty() ? "" : ",") + std::to_string(x);
    return s;
  }
  // to_string takes each byte as a number, so 65 is written "65" and not as a letter. Empty bytes
  // give an empty string, which callers show as "[]".
  static std::string B(const Bytes& bytes) {
    std::string s;
    for (std::uint8_t b : bytes) s += (s.empty() ? "" : ",") + std::to_string(b);
    return s;
  }
};

// Installs a port for new runtimes while it lives; the link's port again afterwards.
class InstalledPort {
public:
  // Only the address is handed over, so the port has to outlive this guard; declaring the port
  // first gives that order.
  explicit InstalledPort(RobotPort& port) { RobotPort::Install(&port); }
  // Resets to null and not to the port installed before, so guards do not nest: when an inner one
  // ends, the outer one's port is no longer installed.
  ~InstalledPort() { RobotPort::Install(nullptr); }
  // A copy would uninstall the port when it is destroyed, while the original guard is still in
  // use.
  InstalledPort(const InstalledPort&) = delete;
  InstalledPort& operator=(const InstalledPort&) = delete;
};

}  // namespace testsupport
