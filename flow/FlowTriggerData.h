#pragma once
// FlowTriggerData: what one trigger node on an arrow waits for: its kind, the sensor it addresses,
// its settings, the arming command the robot watches (six kinds) or the check the app makes every
// frame (Timer and Clock), and its record in the program file.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "link/ModuleType.h"

#include "statemachine/runtime/Trigger.h"
#include "statemachine/runtime/TriggerValue.h"

namespace flow {

enum class TriggerKind { Button, Distance, Light, Motion, Accelerometer, Timer, Sound, Clock };
inline constexpr int kTriggerKindCount = 8;

struct TriggerKindInfo {
  TriggerKind kind;
  std::string_view type;
  std::string_view textKey;
  std::string_view sprite;
  ModuleType module = ModuleType::None;  // the module its dock item needs to show
};
const TriggerKindInfo& Info(TriggerKind kind);
std::optional<TriggerKind> TriggerKindFromType(std::string_view type);

struct FlowTriggerData {
  enum class ButtonType { Pressed = 0, Clicked = 1, Released = -1 };
  enum class Tilt { Down = 0, Up = 1, All = 2 };

  TriggerKind kind = TriggerKind::Button;
  int index = 0;
  int times = 1;                          // Button, clicks
  ButtonType type = ButtonType::Pressed;  // Button
  bool above = true;                      // Distance, Light, Sound
  float value = 0;                        // Distance, Light, Sound; Timer: milliseconds
  bool motion = true;                     // Motion
  Tilt condition = Tilt::Down;            // Accelerometer
  bool random = false;                    // Timer (kept, not used)
  int hours = 0, minutes = 0;             // Clock, local time

  // A node fresh from the dock (a clock starts at the current local hour and minute).
  static FlowTriggerData Make(TriggerKind kind, int index);

  // The Light trigger's command value: 0xFFFF at 100 and above, the curve in between, clamped to
  // the panel's range -99 to 100 so it is always finite.
  static int LightCommandValue(float value);
  // The Button trigger's condition byte.
  int ButtonCondition() const;
  // The node as a runtime trigger's value, its settings as they are now.
  StateMachine::TriggerValue Compile() const;
  // Sends the arming command tagged `id` through the current robot port; nothing for Timer and Clock.
  void Arm(int id) const;
  // A runtime trigger of the compiled value on the current port.
  static std::unique_ptr<StateMachine::Trigger> MakeRuntimeTrigger(std::shared_ptr<const FlowTriggerData> self);

  void Write(pugi::xml_node trigger) const;
  static bool Read(const pugi::xml_node& trigger, FlowTriggerData& out, std::string& why);
};

// The local hour and minute of the wall clock.
void LocalHourMinute(int& hours, int& minutes);

}  // namespace flow
