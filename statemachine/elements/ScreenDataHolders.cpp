/*
 * Turns the two LED matrix actions, a still picture and a scrolling text, into robot commands and
 * into saved records and back. Values read from a record pass through the LedValues checks where a
 * bad one could reach the command, which later sends the fields as they stand.
 */
#include "statemachine/elements/ScreenDataHolders.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "statemachine/elements/ActionRecords.h"
#include "statemachine/elements/CommandValues.h"

namespace {
constexpr int kEndlessAbove = 10;
constexpr int kSize = 8;
}  // namespace

int LedValues::Rotation(int rotation, const std::string& kind) {
  // C++ keeps the sign in %, hence the added 4: -1 becomes 3, and 5 becomes 1.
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

ScreenDataHolder::ScreenDataHolder() : matrix_(MakeGrid(kSize, kSize)) {}

// A null grid is replaced by a blank one, because compiling and saving dereference matrix_
// unchecked.
void ScreenDataHolder::SetMatrix(BoolGridPtr matrix) { matrix_ = matrix ? std::move(matrix) : MakeGrid(kSize, kSize); }

std::optional<StateMachine::ActionValue> ScreenDataHolder::CompileAction() const {
  const MatrixGlyph bytes = ByteValueFromMatrix(*matrix_, rotation);
  // A time of 10 is still converted as seconds; 11 is sent as the fixed MATRIX_TIME_MAX.
  const int ms = time <= kEndlessAbove ? CommandValues::Times(time, 1000) : MATRIX_TIME_MAX;
  return StateMachine::act::MatrixPicture{elementNumber(), StateMachine::Bytes(bytes.begin(), bytes.end()), ms};
}

std::unique_ptr<ActionXml> ScreenDataHolder::CreateActionXml() const {
  auto record = NewRecord<ScreenActionXml>();
  std::vector<int> rows;
  // Rows are saved as painted; the turn is applied only in CompileAction.
  for (int i = 0; i < kSize; ++i) rows.push_back(MatrixBytes::RowValue(*matrix_, i));
  record->rows = rows;
  record->time = time;
  return record;
}

// The picture comes back unturned; the rotation keeps its value.
void ScreenDataHolder::ReadActionXml(const ActionXml& xml) {
  ReadIndex(xml);
  const auto* r = As<ScreenActionXml>(xml);
  if (!r) return;
  // Writes into the existing grid, so whoever shares it sees the loaded picture. Absent rows clear
  // it; present ones must number at least kSize, as they are indexed directly.
  for (int i = 0; i < kSize; ++i)
    MatrixBytes::SetRow(*matrix_, i, r->rows ? (*r->rows)[static_cast<std::size_t>(i)] : 0);
  time = r->time;
}

// ---- scrolling text

std::optional<StateMachine::ActionValue> ScreenTextDataHolder::CompileAction() const {
  return StateMachine::act::MatrixText{elementNumber(), rotation, repeat, rate, LedValues::TextBytes(text)};
}

std::unique_ptr<ActionXml> ScreenTextDataHolder::CreateActionXml() const {
  auto record = NewRecord<ScreenTextActionXml>();
  record->repeat = repeat;
  record->rate = rate;
  record->rotation = rotation;
  record->text = text;
  return record;
}

void ScreenTextDataHolder::ReadActionXml(const ActionXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<ScreenTextActionXml>(xml)) {
    repeat = r->repeat;
    rate = r->rate;
    rotation = LedValues::Rotation(r->rotation, r->type);
    // The cut counts characters, which matches the command because TextBytes yields one byte for
    // each.
    text = LedValues::Text(r->text.value_or(std::string()), MaxTextBytes, r->type);
  }
}
