/*
 * Holds the fixed table of control kinds and answers from it: finding a row by its text, judging a
 * loaded record and naming a sprite. Pointers from Find lead straight into the table, so they stay
 * valid while the program runs and must not be freed.
 */
#include "live/ControlKinds.h"

#include <array>

namespace {

using R = ControlXml::Record;
using K = kit::Kind;

// Sizes: sliders and the servo's dial stand two cells high, the joystick pad and the matrix are
// 2 x 2, the rest one cell.
constexpr std::array<ControlKind, 13> kKinds = {{
    {"motor", ModuleType::Motor, 6, R::Motor, 1, 2, "module_motor", "live.kind.motor", K::Motion, {}},
    {"servo", ModuleType::Servo, 6, R::Control, 1, 2, "module_servo", "live.kind.servo", K::Motion, {}},
    {"joystick", ModuleType::Motor, 1, R::Drive, 2, 2, "tab_live", "live.kind.joystick", K::Motion, {}},
    {"gyro", ModuleType::Motor, 1, R::Drive, 2, 2, "module_accelerometer", "live.kind.gyro", K::Motion, {}},
    {"led", ModuleType::LedRgb, 8, R::Control, 1, 2, "module_led", "live.kind.led", K::Light, {}},
    {"screen", ModuleType::LedMatrix, 8, R::Control, 2, 2, "module_matrix", "live.kind.screen", K::Display, {}},
    {"playSound", ModuleType::None, 10, R::Control, 1, 1, "speaker", "live.kind.playSound", K::Sound, "sound_"},
    {"button", ModuleType::Button, 4, R::Control, 1, 1, "module_button", "live.kind.button", K::Sensors, {}},
    {"proximity", ModuleType::Ultrasonic, 4, R::Control, 1, 1, "module_ultrasonic", "live.kind.proximity", K::Sensors, {}},
    {"light", ModuleType::Lightsensor, 4, R::Control, 1, 1, "action_light", "live.kind.light", K::Sensors, {}},
    {"sound", ModuleType::Ultrasonic, 4, R::Control, 1, 1, "trigger_sound", "live.kind.sound", K::Sensors, {}},
    {"motion", ModuleType::Motion, 4, R::Control, 1, 1, "module_motion", "live.kind.motion", K::Sensors, {}},
    {"temperature", ModuleType::Meteo, 4, R::Control, 1, 1, "trigger_temperature", "live.kind.temperature", K::Sensors, {}},
}};

// Looked up by the record's numeric value, so the names must stand in the enum's order.
constexpr std::array<std::string_view, 3> kRecordNames = {"ControlXml", "MotorXml", "DriveXml"};

}  // namespace

std::span<const ControlKind> ControlKinds::All() { return kKinds; }

const ControlKind* ControlKinds::Find(std::string_view key) {
  for (const ControlKind& kind : kKinds)
    if (kind.key == key) return &kind;
  return nullptr;
}

std::optional<std::string> ControlKinds::Problem(const ControlXml& xml) {
  const ControlKind* kind = Find(xml.type);
  // The type is settled first, because the limits checked below come from its row.
  if (!kind) return "unknown type \"" + xml.type + "\"";
  // For "servo" with 6 indices, 5 passes and 6 gives "index 6 out of 0-5".
  if (xml.index < 0 || xml.index >= kind->indices)
    return "index " + std::to_string(xml.index) + " out of 0-" + std::to_string(kind->indices - 1);
  // A kind whose row says Control accepts any record; only the others insist on their own.
  if (kind->record != ControlXml::Record::Control && xml.record != kind->record)
    return "missing " + std::string(kRecordNames[static_cast<std::size_t>(kind->record)]);
  return std::nullopt;
}

std::string ControlKinds::Icon(const ControlKind& kind, int index) {
  // An index out of range falls back to the shared sprite: for playSound, 2 gives "sound_3" while
  // 10 gives "speaker". A kind without a prefix, such as motor, gives its one sprite for every
  // index.
  if (kind.indexIcons.empty() || index < 0 || index >= kind.indices) return std::string(kind.sprite);
  return std::string(kind.indexIcons) + std::to_string(index + 1);
}
