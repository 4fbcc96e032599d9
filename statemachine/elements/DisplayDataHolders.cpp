/*
 * Turns the settings of the display's picture, text and animation kinds into compiled values, and
 * into saved records and back. Compiling bakes the rotation into the bytes of painted grids, while
 * the records keep those grids unturned as sixteen row numbers each. Reading a record takes the
 * element number first and the settings only when the record is of the kind's own class, so a
 * mismatched record still moves the tile's index but leaves its settings alone.
 */
#include "statemachine/elements/DisplayDataHolders.h"

#include "engine/core/Log.h"
#include "link/RobotPort.h"
#include "statemachine/elements/ActionRecords.h"
#include "statemachine/elements/CommandValues.h"
#include "statemachine/elements/ScreenDataHolders.h"

namespace {

constexpr int kEndlessAbove = 10;
constexpr int kSize = 16;

std::vector<std::uint8_t> Bytes(const std::array<std::uint8_t, 16>& half) { return {half.begin(), half.end()}; }

std::vector<int> RowsOf(const BoolGrid& grid) {
  std::vector<int> rows;
  for (int i = 0; i < kSize; ++i) rows.push_back(MatrixBytes::RowValue(grid, i));
  return rows;
}

void SetRows(BoolGrid& grid, const std::vector<int>& rows) {
  for (int i = 0; i < kSize; ++i) MatrixBytes::SetRow(grid, i, i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)] : 0);
}

}  // namespace

// ---- picture

StateMachine::act::DisplayPicture DisplayDataHolder::Picture(int module, const BoolGrid& matrix, int rotation, int timeMs) {
  const DisplayHalves halves = ByteValueFromMatrix(matrix, rotation);
  return {module, Bytes(halves.half0), Bytes(halves.half1), timeMs};
}

void DisplayDataHolder::SendPicture(int id, int module, const BoolGrid& matrix, int rotation, int timeMs) {
  StateMachine::Send(Picture(module, matrix, rotation, timeMs), id, RobotPort::Current());
}

DisplayDataHolder::DisplayDataHolder() : matrix_(MakeGrid(kSize, kSize)) {}

// Shares the given grid without copying it. Null becomes a new blank grid, because compiling and
// saving dereference matrix_ unchecked.
void DisplayDataHolder::SetMatrix(BoolGridPtr matrix) { matrix_ = matrix ? std::move(matrix) : MakeGrid(kSize, kSize); }

std::optional<StateMachine::ActionValue> DisplayDataHolder::CompileAction() const {
  // A time of 10 is still a limited one; from 11 on the endless value 0xFFFF is sent.
  const int ms = time <= kEndlessAbove ? CommandValues::Times(time, 1000) : TimeForever;
  return Picture(elementNumber(), *matrix_, rotation, ms);
}

std::unique_ptr<ActionXml> DisplayDataHolder::CreateActionXml() const {
  auto record = NewRecord<DisplayActionXml>();
  record->rows = RowsOf(*matrix_);
  record->time = time;
  return record;
}

void DisplayDataHolder::ReadActionXml(const ActionXml& xml) {
  ReadIndex(xml);
  const auto* r = As<DisplayActionXml>(xml);
  if (!r) return;
  // A record without rows gives an empty list here and so zeroes the whole picture.
  SetRows(*matrix_, r->rows.value_or(std::vector<int>()));
  time = r->time;
}

// ---- text

std::optional<StateMachine::ActionValue> DisplayTextDataHolder::CompileAction() const {
  std::vector<std::uint8_t> bytes = LedValues::TextBytes(text);
  if (bytes.size() > static_cast<std::size_t>(MaxTextBytes)) bytes.resize(MaxTextBytes);  // the length byte
  // A higher rate shortens the step: rate 1 gives 500 ms, rate 10 gives 50 ms.
  return StateMachine::act::DisplayText{elementNumber(), rotation, std::move(bytes), 550 - CommandValues::Times(rate, 50)};
}

std::unique_ptr<ActionXml> DisplayTextDataHolder::CreateActionXml() const {
  auto record = NewRecord<DisplayTextActionXml>();
  record->rate = rate;
  record->rotation = rotation;
  record->text = text;
  return record;
}

void DisplayTextDataHolder::ReadActionXml(const ActionXml& xml) {
  ReadIndex(xml);
  if (const auto* r = As<DisplayTextActionXml>(xml)) {
    rate = r->rate;
    rotation = LedValues::Rotation(r->rotation, r->type);
    text = LedValues::Text(r->text.value_or(std::string()), MaxTextBytes, r->type);
  }
}

// ---- animation

DisplayAnimationDataHolder::DisplayAnimationDataHolder() : animation(std::make_shared<FlowMatrix16Animation>()) {}

std::optional<StateMachine::ActionValue> DisplayAnimationDataHolder::CompileAction() const {
  StateMachine::act::DisplayAnimation value;
  value.index = elementNumber();
  // Only the painted animation carries frames; for a built-in one the list stays empty and its
  // number alone selects it.
  if (index < 0) {
    for (const auto& frame : animation->frames) {
      if (!frame || frame->Empty()) continue;  // empty frames are neither sent nor counted
      const DisplayHalves halves = DisplayDataHolder::ByteValueFromMatrix(*frame->values, rotation);
      value.frames.emplace_back(Bytes(halves.half0), Bytes(halves.half1));
    }
  }
  value.animation = index < 0 ? CustomAnimation : index;
  value.repeats = repeats;
  value.reverse = reverse ? 1 : 0;
  // The painted frames are turned already; the robot turns built-in ones the other way round.
  value.orientation = index < 0 ? 0 : (4 - rotation % 4) % 4;
  // Whole-number division: 3 frames a second give 333 ms. The test for 0 prevents a division by
  // zero.
  value.intervalMs = fps == 0 ? 0 : 1000 / fps;
  return value;
}

std::unique_ptr<ActionXml> DisplayAnimationDataHolder::CreateActionXml() const {
  auto record = NewRecord<DisplayAnimationActionXml>();
  record->fps = fps;
  record->repeats = repeats;
  record->rotation = rotation;
  record->reverse = reverse;
  record->animation = index;
  // Blank frames are saved too, so that each painted frame returns to its own position when the
  // record is read.
  for (const auto& frame : animation->frames) record->frames.push_back({RowsOf(*frame->values)});
  return record;
}

void DisplayAnimationDataHolder::ReadActionXml(const ActionXml& xml) {
  ReadIndex(xml);
  const auto* r = As<DisplayAnimationActionXml>(xml);
  if (!r) return;
  fps = r->fps;
  repeats = r->repeats;
  rotation = LedValues::Rotation(r->rotation, r->type);
  reverse = r->reverse;
  index = r->animation;
  // Accepted are -1 for the painted frames and 0 to 2 for the built-in ones; a 3, for example, is
  // logged and becomes -1.
  if (index < Painted || index >= BuiltInCount) {
    engine::Log::Warning("Animation " + std::to_string(index) + " of \"" + r->type + "\" is unknown: the painted frames play");
    index = Painted;
  }
  // Frames past those in the record keep their content.
  for (std::size_t i = 0; i < r->frames.size() && i < animation->frames.size(); ++i)
    SetRows(*animation->frames[i]->values, r->frames[i].rows);
}
