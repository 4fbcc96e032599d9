// The 8x8 LED matrix kinds: "screen" and "screentext"; and the checks the LED kinds share.
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/CommandValues.h"
#include "statemachine/elements/ScreenDataHolders.h"

namespace {
constexpr int kEndlessAbove = 10;
}  // namespace

int LedValues::Rotation(int rotation, const std::string& kind) {
  const int turned = ((rotation % 4) + 4) % 4;
  if (turned != rotation)
    engine::Log::Warning("Rotation " + std::to_string(rotation) + " of \"" + kind + "\" taken as " + std::to_string(turned));
  return turned;
}

std::string LedValues::Text(const std::string& text, std::size_t maxCharacters, const std::string& kind) {
  if (engine::Utf8Length(text) <= maxCharacters) return text;
  engine::Log::Warning("Text of \"" + kind + "\" cut to " + std::to_string(maxCharacters) + " characters");
  return engine::Utf8Prefix(text, maxCharacters);
}

std::vector<std::uint8_t> LedValues::TextBytes(const std::string& text) { return engine::AsciiBytes(text); }

// ---- picture

std::optional<StateMachine::ActionValue> ScreenDataHolder::CompileAction() const {
  const MatrixGlyph bytes = ByteValueFromMatrix(*matrix(), rotation);
  const int ms = time <= kEndlessAbove ? CommandValues::Times(time, 1000) : MATRIX_TIME_MAX;
  return StateMachine::act::MatrixPicture{elementNumber(), StateMachine::Bytes(bytes.begin(), bytes.end()), ms};
}

// ---- scrolling text

void ScreenTextFields::Visit(XmlFieldVisitor& v) {
  v.Field("repeat", repeat);
  v.Field("rate", rate);
  v.Field("rotation", rotation);
  v.Field("text", text);
}

std::optional<StateMachine::ActionValue> ScreenTextDataHolder::CompileAction() const {
  return StateMachine::act::MatrixText{elementNumber(), rotation, repeat, rate, LedValues::TextBytes(text)};
}

// ---- rows

std::vector<KindEntry> smkinds::ScreenKinds() {
  return {
      ActionKind<ScreenDataHolder>({.key = "screen", .sprite = "action_screen", .textKey = "kind.action.screen", .kind = kit::Kind::Display,
                                    .module = ModuleType::LedMatrix, .dock = DockGroup::Lights}),
      ActionKind<ScreenTextDataHolder>({.key = "screentext", .sprite = "action_screen_text", .textKey = "kind.action.screentext",
                                        .kind = kit::Kind::Display, .module = ModuleType::LedMatrix, .dock = DockGroup::Lights}),
  };
}
