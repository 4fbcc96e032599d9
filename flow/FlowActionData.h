#pragma once
// FlowActionData: what one action node of a flow program does: its kind, the module (or sound) it
// addresses, its settings, the robot command it sends when its state is entered, how long it is
// expected to take (the running highlight drains over it) and its record in the program file.
//
// One value type for the twelve kinds; each kind reads only its own fields, as the table in
// FlowActionData.cpp says. Values are clamped to their fields before they are narrowed.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/core/Vector.h"
#include "link/ModuleType.h"
#include "statemachine/runtime/Action.h"
#include "statemachine/runtime/ActionValue.h"
#include "ui/matrix/BoolGrid.h"
#include "ui/matrix/FlowMatrix16Animation.h"

namespace flow {

enum class ActionKind { PlaySound, Led, Blink, Matrix, Matrix16Anim, Text, Motor, Drive, Turn, Servo, Wait, Notification };
inline constexpr int kActionKindCount = 12;

struct ActionKindInfo {
  ActionKind kind;
  std::string_view type;     // the record's xsi:type ("Led")
  std::string_view textKey;  // the dock's caption
  std::string_view sprite;
  ModuleType module = ModuleType::None;  // the module its dock item needs to show
  bool runs = true;          // Matrix and Text send nothing (what they show is the child's; they are saved)
};
const ActionKindInfo& Info(ActionKind kind);
std::optional<ActionKind> ActionKindFromType(std::string_view type);

struct FlowActionData {
  static constexpr int MotorMaxDistance = 65000;  // sent as "endless"
  static constexpr int RgbBlinksMax = 255;        // blink count sent as "endless"
  static constexpr float WaitForever = 60;        // a Wait above this never completes
  static constexpr float SoundLengths[10] = {1, 4, 1, 1, 1, 1, 2, 2, 2, 1};

  ActionKind kind = ActionKind::PlaySound;
  int index = 0;  // module index, or the built-in sound number
  // Led, Blink
  float time = 0;        // seconds (Led, Wait, Matrix16Anim)
  float brightness = 100;
  bool random = false;   // Led, Blink, Turn, Servo
  engine::Color color{1, 1, 1, 1};
  int times = 0;
  int frequency = 0;     // per second
  // Motor, Drive, Turn
  float distance = 0;
  float speed = 0;
  bool reverse = false;
  float angle = 0;       // degrees (Turn, Servo)
  std::string text;      // Notification, Text (the words the child wrote)
  static constexpr int PictureSize = 8;  // Matrix: the 8 × 8 picture the child painted
  BoolGrid picture{PictureSize, PictureSize};
  std::shared_ptr<FlowMatrix16Animation> animation = std::make_shared<FlowMatrix16Animation>();

  // A node fresh from the dock: the kind's starting values.
  static FlowActionData Make(ActionKind kind, int index);

  // Expected duration in seconds; negative: no fixed length (the highlight stays full).
  float GetTime() const;
  // Never completes by itself (the endless mark on the tile).
  bool Endless() const { return GetTime() < 0; }
  // The node as a runtime action's value, its settings as they are now; none for Matrix and Text.
  std::optional<StateMachine::ActionValue> Compile() const;
  // Sends the compiled value tagged `id` through the current robot port (nothing for the app-side
  // and inert kinds).
  void Perform(int id) const;
  // A runtime action of the compiled value on the current port; null for Matrix and Text.
  static std::unique_ptr<StateMachine::Action> MakeRuntimeAction(std::shared_ptr<const FlowActionData> self);

  // The Led command's red, green and blue (random colour when `random`).
  std::array<int, 3> LedColour(bool withBrightness) const;

  // File record "action": x, y, index, then the kind's attributes (and, for Matrix16Anim, frames;
  // for Matrix, its picture).
  void Write(pugi::xml_node action, engine::Vector2 position) const;
  // Reads a record; false (with the reason) when the type is unknown or the record is not usable.
  static bool Read(const pugi::xml_node& action, FlowActionData& out, engine::Vector2& position, std::string& why);
};

// The robot value of a motor speed and distance (Motor kind): speed signed by distance and reverse.
struct MotorCommand {
  int speed = 0;
  int distance = 0;
};
MotorCommand MotorValues(float distance, float speed, bool reverse);

}  // namespace flow
