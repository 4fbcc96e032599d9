#pragma once
// ActionValue: what one action of a compiled program does, as a value. An editor compiles each
// action tile or node into one of these when the program is built (kind and parameters captured
// then); the runtime sends it through its robot port each time the action's state is entered.
//
// Only what depends on the moment of sending is left open in the value: random draws (a random
// colour or angle is drawn anew on every entry) and the robot's facts the port knows (firmware
// generation, the present modules, the motor setup's drive masks). Two values compare equal when
// they would send the same; Describe gives one line of text for logs and for comparing programs.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class RobotPort;

namespace StateMachine {

using Bytes = std::vector<std::uint8_t>;

// The wheel value every motion command carries.
inline constexpr int CommandWheel = 89;

namespace act {

// Sends nothing; done when the robot answers its id (a bare runtime action).
struct None {
  bool operator==(const None&) const = default;
};
// 0xA0: one motor for a distance (robot units; 65000 runs without end).
struct Motor {
  int index = 0, speed = 0, distance = 0;
  bool operator==(const Motor&) const = default;
};
// Every drive motor of the motor setup: 0xAB with steering on a second-generation robot, else 0xA6.
// `reverse` inverts the directions of the right-side motors.
struct Drive {
  bool reverse = false;
  int speed = 0, distance = 0, steering = 0;
  bool operator==(const Drive&) const = default;
};
// A turn on the spot by a whole angle drawn from angle..angle2 (degrees, both included, negative:
// right). Second generation: 0xAA on the lowest accelerometer, else 0xAC; first generation: 0xA6
// with a distance per degree.
struct Turn {
  int angle = 0, angle2 = 0, speed = 0;
  bool operator==(const Turn&) const = default;
};
// A turn on the spot with fixed values: 0xAA by `gyroAngle` degrees when an accelerometer is present,
// else 0xA6 over `driveDistance` robot units.
struct GyroOrDriveTurn {
  int speed = 0, gyroAngle = 0, driveDistance = 0;
  bool operator==(const GyroOrDriveTurn&) const = default;
};
// 0x5B: a motor by an angle drawn from angle..angle2 (rounded halves to even; positive: ccw).
struct MotorAngle {
  int index = 0, angle = 0, angle2 = 0;
  bool operator==(const MotorAngle&) const = default;
};
// 0xA1: a servo to an angle drawn from angle..angle2, whole numbers (`whole`) or rounded.
struct Servo {
  int index = 0, angle = 0, angle2 = 0;
  bool whole = false;
  bool operator==(const Servo&) const = default;
};
// 0xA9: follow a line with every drive motor.
struct LineFollow {
  int index = 0;
  bool reverse = false;
  int speed = 0, kp = 0, kd = 0;
  bool operator==(const LineFollow&) const = default;
};
// 0xA2: an LED for `timeMs` (or blinking `blink` times with a period of `timeMs`). With `random` the
// colour is drawn anew (random hue and value, full saturation) and each channel is
// scale * channel, truncated into a byte; else the bytes are sent as they stand.
struct Led {
  int index = 0;
  std::uint8_t red = 0, green = 0, blue = 0;
  bool random = false;
  float scale = 255;
  int timeMs = 0, blink = 0;
  bool operator==(const Led&) const = default;
};
// 0xA4 a built-in sound, 0xA5 a recorded one.
struct Sound {
  int index = 0;
  bool recorded = false;
  bool operator==(const Sound&) const = default;
};
// 0xA3: an 8x8 picture, its eight row bytes.
struct MatrixPicture {
  int index = 0;
  Bytes rows;
  int timeMs = 0;
  bool operator==(const MatrixPicture&) const = default;
};
// 0xA7 and 0xA8: a text scrolling on the 8x8 matrix.
struct MatrixText {
  int index = 0, rotation = 0, repeat = 0, rate = 0;
  Bytes text;
  bool operator==(const MatrixText&) const = default;
};
// 0x57 twice (the two halves), then 0x58 showing the custom image.
struct DisplayPicture {
  int index = 0;
  Bytes half0, half1;
  int timeMs = 0;
  bool operator==(const DisplayPicture&) const = default;
};
// 0x56 (the text in pieces), then 0x59; `stepMs` is the scroll step.
struct DisplayText {
  int index = 0, rotation = 0;
  Bytes text;
  int stepMs = 0;
  bool operator==(const DisplayText&) const = default;
};
// 0x55 per frame half (frames numbered in order), then 0x54 with the frame count.
struct DisplayAnimation {
  int index = 0;
  std::vector<std::pair<Bytes, Bytes>> frames;
  int animation = 0, repeats = 0, reverse = 0, orientation = 0, intervalMs = 0;
  bool operator==(const DisplayAnimation&) const = default;
};
// Decided in the app: done `seconds` of frame time after the state was entered; never when
// `endless`. Sends nothing.
struct Wait {
  double seconds = 0;
  bool endless = false;
  bool operator==(const Wait&) const = default;
};
// Sends nothing and is never done: its state leaves through a trigger only.
struct Endless {
  bool operator==(const Endless&) const = default;
};

}  // namespace act

using ActionValue = std::variant<act::None, act::Motor, act::Drive, act::Turn, act::GyroOrDriveTurn, act::MotorAngle,
                                 act::Servo, act::LineFollow, act::Led, act::Sound, act::MatrixPicture, act::MatrixText,
                                 act::DisplayPicture, act::DisplayText, act::DisplayAnimation, act::Wait, act::Endless>;

// Sends the value's commands tagged `id` through `port` (nothing for the app-side kinds).
void Send(const ActionValue& value, int id, RobotPort& port);
// One line: the kind and its parameters ("Motor(index 1, speed 100, distance 200)").
std::string Describe(const ActionValue& value);

}  // namespace StateMachine
