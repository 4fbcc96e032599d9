#pragma once
// TriggerValue: what one trigger of a compiled program waits for, as a value. An editor compiles
// each trigger tile or node into one of these when the program is built; the runtime arms it
// through its robot port (the sensor kinds) or decides it itself on the frame clock (clock, timer,
// limiter). Two values compare equal when they behave the same; Describe gives one line of text.
#include <string>
#include <variant>

class RobotPort;

namespace StateMachine {

namespace when {

// Fires only when done by hand or answered by the robot (a bare runtime trigger).
struct None {
  bool operator==(const None&) const = default;
};
// Armed on the robot, which answers the trigger's id when the condition holds.
struct Sensor {
  enum class Kind { Proximity, Button, Light, Motion, Sound, Linetracker, Accelerometer };
  Kind kind = Kind::Button;
  int index = 0;      // the sensor module
  int condition = 0;  // the command's condition byte (comparison, click count, motion, ...)
  int value = 0;      // the threshold, for the kinds that carry one
  bool operator==(const Sensor&) const = default;
};
// Holds while the device's local time of day is hours:minutes. With `renew` its firing time is
// renewed on every frame of that minute, so it counts as fired until two seconds after it.
struct Clock {
  int hours = 0, minutes = 0;
  bool renew = false;
  bool operator==(const Clock&) const = default;
};
// Fires a time drawn from fromSeconds..toSeconds after its state was entered. A re-arm two seconds
// after firing clears it when `rearmClears` (it fires again at once), else it stays fired.
struct Timer {
  double fromSeconds = 0, toSeconds = 0;
  bool rearmClears = false;
  bool operator==(const Timer&) const = default;
};
// Fires each time its state's actions are done, `limit` times per run; used up, it can no longer fire.
struct Limiter {
  int limit = 0;
  bool operator==(const Limiter&) const = default;
};

}  // namespace when

using TriggerValue = std::variant<when::None, when::Sensor, when::Clock, when::Timer, when::Limiter>;

// The device's local time of day in minutes (0 to 1439), as the clock trigger reads it.
int LocalMinuteOfDay();

// Sends the arming command of a sensor value tagged `id` through `port` (nothing for the others).
void Arm(const TriggerValue& value, int id, RobotPort& port);
std::string Describe(const TriggerValue& value);

}  // namespace StateMachine
