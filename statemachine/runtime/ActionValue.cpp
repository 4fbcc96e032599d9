/*
 * Turns a compiled action value into robot commands or into a line of text. Send and Describe each
 * hand the value to a visitor, Sender or Describer, whose overload for the held kind does the
 * work. Sender tags the commands with the action's id and fits drives and turns to the robot
 * generation and modules the port reports. Random angles and colours are drawn while sending, so
 * one value can send different commands each time, whereas Describe prints the stored settings.
 */
#include "statemachine/runtime/ActionValue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Numeric.h"
#include "engine/core/Random.h"
#include "engine/core/Vector.h"
#include "link/RobotPort.h"

namespace StateMachine {

namespace {

// Zero counts as positive, so a turn of 0 leaves the speed's sign alone.
int Sign(int value) { return value >= 0 ? 1 : -1; }
int Times(int value, int sign) { return static_cast<int>(static_cast<long long>(value) * sign); }
int Magnitude(int value) { return static_cast<int>(std::llabs(static_cast<long long>(value))); }

// A whole number from lo to hi, both included.
int RandomWhole(int a, int b) {
  // 64-bit, because the distance between two ints can exceed an int.
  const long long lo = std::min(a, b), hi = std::max(a, b);
  const long long span = hi - lo;
  if (span == 0) return a;
  // The upper bound is one past the span, and the cap keeps that sum within an int. For -90 and 90
  // the span is 180, so the call is Range(0, 181) and r = 180 gives 90.
  const int r = engine::Random::Shared().Range(0, static_cast<int>(std::min<long long>(span, 0x7FFFFFFE)) + 1);
  return static_cast<int>(lo + r);
}

// A float between the two ends, rounded (halves to even); the rounding reaches both ends.
int RandomRounded(int a, int b) {
  if (a == b) return a;
  const double lo = std::min(a, b), hi = std::max(a, b);
  // Worked out in double, so the distance cannot overflow: for 10 and 20 a draw of 0.26 gives
  // 12.6, returned as 13.
  const double value = lo + engine::Random::Shared().Value() * (hi - lo);
  return engine::RoundToInt<int>(value);
}

// A colour channel, truncated; values past the byte stay within it.
std::uint8_t Channel(float value) { return engine::Saturate<std::uint8_t>(engine::TruncToInt<int>(value)); }

// Driving directions: the right-side motors, every bit inverted to drive the other way (the
// builders keep the low 8 bits).
int Directions(const RobotPort::DriveMasks& masks, bool reverse) { return reverse ? ~masks.right : masks.right; }

// The visitor behind Send. std::visit needs an overload for every kind the value can hold, so a
// new kind without one does not compile.
struct Sender {
  int id;
  RobotPort& port;

  // These three kinds send nothing; for Wait and Endless, Action::IsDone decides without the
  // robot.
  void operator()(const act::None&) const {}
  void operator()(const act::Wait&) const {}
  void operator()(const act::Endless&) const {}
  void operator()(const act::Motor& m) const { port.SetMotor(id, m.index, m.speed, CommandWheel, m.distance); }
  void operator()(const act::Drive& d) const {
    const RobotPort::DriveMasks masks = port.Drive();
    const int directions = Directions(masks, d.reverse);
    // Steering is sent only to a Zuki2 and only when it is not zero; otherwise the plain drive
    // command goes out without it.
    if (port.Zuki2() && d.steering != 0)
      port.SetDriveSteering(id, masks.motors, directions, d.speed, CommandWheel, d.distance, d.steering);
    else
      port.SetDrive(id, masks.motors, directions, d.speed, CommandWheel, d.distance);
  }
  // The sign of the drawn angle moves into the speed, and the command gets the magnitude: -90 at
  // speed 50 is sent as speed -50, angle 90.
  void operator()(const act::Turn& t) const {
    const int c = RandomWhole(t.angle, t.angle2);
    const int motors = port.Drive().motors;
    const int speed = Times(t.speed, Sign(c));
    if (port.Zuki2()) {
      const int gyro = port.FirstAvailable(ModuleType::Accelerometer);
      if (gyro >= 0)
        port.GyroAssistedTurn(id, gyro, motors, 0, speed, CommandWheel, Magnitude(c));
      else
        port.SetTurn(id, motors, 0, speed, CommandWheel, Magnitude(c));
      return;
    }
    // First generation: no turn command; the turn becomes a drive distance per degree.
    const double k = port.Zuki3() ? 1.43 : 1.57;
    // For -90 degrees the distance is 129 with 1.43 and 141 with 1.57; the direction is already in
    // the speed.
    port.SetDrive(id, motors, 0, speed, CommandWheel, engine::RoundToInt<int>(std::fabs(k * c)));
  }
  // The value brings both an angle and a distance, and whether an accelerometer is found decides
  // which is used. Nothing is drawn here, and the speed is sent as it stands.
  void operator()(const act::GyroOrDriveTurn& t) const {
    const RobotPort::DriveMasks masks = port.Drive();
    const int gyro = port.FirstAvailable(ModuleType::Accelerometer);
    if (gyro >= 0)
      port.GyroAssistedTurn(id, gyro, masks.motors, 0, t.speed, CommandWheel, t.gyroAngle);
    else
      port.SetDrive(id, masks.motors, 0, t.speed, CommandWheel, t.driveDistance);
  }
  void operator()(const act::MotorAngle& m) const {
    const int a = RandomRounded(m.angle, m.angle2);
    // The angle goes out as a magnitude and a flag that is true above zero: -45 becomes 45 and
    // false.
    port.MotorAngle(id, m.index, Magnitude(a), a > 0);
  }
  void operator()(const act::Servo& s) const {
    // The two draws treat the ends differently. For 0 and 2, RandomWhole picks one of 0, 1 and 2,
    // while RandomRounded gives 0 for draws up to 0.5 and 1 from there to 1.5, so an end covers
    // half the width of a middle value.
    port.SetServo(id, s.index, s.whole ? RandomWhole(s.angle, s.angle2) : RandomRounded(s.angle, s.angle2));
  }
  void operator()(const act::LineFollow& l) const {
    const RobotPort::DriveMasks masks = port.Drive();
    port.SetLinetracker(id, l.index, masks.motors, Directions(masks, l.reverse), l.speed, l.kp, l.kd);
  }
  void operator()(const act::Led& l) const {
    std::uint8_t r = l.red, g = l.green, b = l.blue;
    // A random colour replaces the stored one and is drawn anew at each sending, with full
    // saturation and a random hue and brightness. The scale sets the channel's size: 100 times 0.5
    // gives 50.
    if (l.random) {
      auto& random = engine::Random::Shared();
      const float hue = random.Value();
      const float value = random.Value();
      const engine::Color c = engine::HsvToRgb(hue, 1.0f, value, 1.0f);
      r = Channel(l.scale * c.r);
      g = Channel(l.scale * c.g);
      b = Channel(l.scale * c.b);
    }
    port.SetLed(id, l.index, r, g, b, l.timeMs, l.blink);
  }
  void operator()(const act::Sound& s) const {
    if (s.recorded)
      port.PlayRecordedSound(id, s.index);
    else
      port.PlaySound(id, s.index);
  }
  void operator()(const act::MatrixPicture& m) const { port.SetLedScreen(id, m.index, m.rows, m.timeMs); }
  void operator()(const act::MatrixText& m) const {
    port.SetLedScreenText(id, m.index, m.rotation, m.repeat, m.rate, m.text);
  }
  void operator()(const act::DisplayPicture& d) const {
    constexpr int kCustomImage = 255;
    // Both halves are loaded before the command that shows them. The loads are given no action id,
    // so the answer that ends this action is the one to SetDisplayImage.
    port.LoadCustomImage(0, d.index, d.half0);
    port.LoadCustomImage(1, d.index, d.half1);
    port.SetDisplayImage(id, d.index, kCustomImage, 0, d.timeMs);
  }
  void operator()(const act::DisplayText& d) const {
    port.LoadCustomText(d.index, d.text);
    port.SetDisplayText(id, d.index, d.rotation, static_cast<int>(d.text.size()), d.stepMs);
  }
  void operator()(const act::DisplayAnimation& d) const {
    // Numbers the frames from 0 and ends as their count, which SetAnimation is given; without
    // frames it stays 0.
    int frame = 0;
    for (const auto& [half0, half1] : d.frames) {
      port.LoadCustomAnimationFrame(0, d.index, frame, half0);
      port.LoadCustomAnimationFrame(1, d.index, frame, half1);
      ++frame;
    }
    port.SetAnimation(id, d.index, d.animation, d.repeats, d.reverse, d.orientation, frame, d.intervalMs);
  }
};

// Writes two digits per byte, high half first, with spaces between: 10 and 255 give 0A FF, and no
// bytes give an empty text.
std::string Hex(const Bytes& bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string N(const char* name, int v) { return std::string(name) + " " + std::to_string(v); }
std::string B(const char* name, bool v) { return std::string(name) + (v ? " yes" : " no"); }
std::string H(const char* name, const Bytes& v) { return std::string(name) + " [" + Hex(v) + "]"; }
std::string F(const char* name, double v) {
  std::string text = std::to_string(v);
  // std::to_string writes six decimals. The trailing zeros go first, then a point left at the end:
  // 1.500000 becomes 1.5, and 2.000000 becomes 2.
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return std::string(name) + " " + text;
}

// Appends the parts from left to right, with a comma before each but the first, as in Wait(seconds
// 1.5, endless no).
template <class... Parts>
std::string Line(const char* kind, Parts... parts) {
  std::string out = std::string(kind) + "(";
  bool first = true;
  ((out += (first ? "" : ", ") + parts, first = false), ...);
  return out + ")";
}

// The visitor behind Describe. It needs an overload for every kind too, and prints both ends of a
// range rather than a drawn value.
struct Describer {
  std::string operator()(const act::None&) const { return "None()"; }
  std::string operator()(const act::Wait& w) const { return Line("Wait", F("seconds", w.seconds), B("endless", w.endless)); }
  std::string operator()(const act::Endless&) const { return "Endless()"; }
  std::string operator()(const act::Motor& m) const {
    return Line("Motor", N("index", m.index), N("speed", m.speed), N("distance", m.distance));
  }
  std::string operator()(const act::Drive& d) const {
    return Line("Drive", B("reverse", d.reverse), N("speed", d.speed), N("distance", d.distance), N("steering", d.steering));
  }
  std::string operator()(const act::Turn& t) const {
    return Line("Turn", N("angle", t.angle), N("angle2", t.angle2), N("speed", t.speed));
  }
  std::string operator()(const act::GyroOrDriveTurn& t) const {
    return Line("GyroOrDriveTurn", N("speed", t.speed), N("gyroAngle", t.gyroAngle), N("driveDistance", t.driveDistance));
  }
  std::string operator()(const act::MotorAngle& m) const {
    return Line("MotorAngle", N("index", m.index), N("angle", m.angle), N("angle2", m.angle2));
  }
  std::string operator()(const act::Servo& s) const {
    return Line("Servo", N("index", s.index), N("angle", s.angle), N("angle2", s.angle2), B("whole", s.whole));
  }
  std::string operator()(const act::LineFollow& l) const {
    return Line("LineFollow", N("index", l.index), B("reverse", l.reverse), N("speed", l.speed), N("kp", l.kp), N("kd", l.kd));
  }
  std::string operator()(const act::Led& l) const {
    return Line("Led", N("index", l.index), N("red", l.red), N("green", l.green), N("blue", l.blue), B("random", l.random),
                F("scale", l.scale), N("timeMs", l.timeMs), N("blink", l.blink));
  }
  std::string operator()(const act::Sound& s) const { return Line("Sound", N("index", s.index), B("recorded", s.recorded)); }
  std::string operator()(const act::MatrixPicture& m) const {
    return Line("MatrixPicture", N("index", m.index), H("rows", m.rows), N("timeMs", m.timeMs));
  }
  std::string operator()(const act::MatrixText& m) const {
    return Line("MatrixText", N("index", m.index), N("rotation", m.rotation), N("repeat", m.repeat), N("rate", m.rate),
                H("text", m.text));
  }
  std::string operator()(const act::DisplayPicture& d) const {
    return Line("DisplayPicture", N("index", d.index), H("half0", d.half0), H("half1", d.half1), N("timeMs", d.timeMs));
  }
  std::string operator()(const act::DisplayText& d) const {
    return Line("DisplayText", N("index", d.index), N("rotation", d.rotation), H("text", d.text), N("stepMs", d.stepMs));
  }
  std::string operator()(const act::DisplayAnimation& d) const {
    std::string frames;
    // Semicolons part the frames and a slash the halves of one, as in 0A / FF; 01 / 02.
    for (const auto& [half0, half1] : d.frames) frames += (frames.empty() ? "" : "; ") + Hex(half0) + " / " + Hex(half1);
    return Line("DisplayAnimation", N("index", d.index), "frames [" + frames + "]", N("animation", d.animation),
                N("repeats", d.repeats), N("reverse", d.reverse), N("orientation", d.orientation),
                N("intervalMs", d.intervalMs));
  }
};

}  // namespace

// The Sender lasts only for this call, so it can hold the port by reference.
void Send(const ActionValue& value, int id, RobotPort& port) { std::visit(Sender{id, port}, value); }

std::string Describe(const ActionValue& value) { return std::visit(Describer{}, value); }

}  // namespace StateMachine
