#include "statemachine/elements/DisplayDataHolders.h"

#include "engine/core/Log.h"
#include "link/ZukiInterface.h"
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

void DisplayDataHolder::SendPicture(int id, int module, const BoolGrid& matrix, int rotation, int timeMs) {
  const DisplayHalves halves = ByteValueFromMatrix(matrix, rotation);
  ZukiInterface::LoadCustomImage(0, module, Bytes(halves.half0));
  ZukiInterface::LoadCustomImage(1, module, Bytes(halves.half1));
  ZukiInterface::SetDisplayImage(id, module, ZukiInterface::DisplayImageCustom, 0, timeMs);
}

DisplayDataHolder::DisplayDataHolder() : matrix_(MakeGrid(kSize, kSize)) {}

void DisplayDataHolder::SetMatrix(BoolGridPtr matrix) { matrix_ = matrix ? std::move(matrix) : MakeGrid(kSize, kSize); }

void DisplayDataHolder::Send(int id) {
  const int ms = time <= kEndlessAbove ? CommandValues::Times(time, 1000) : TimeForever;
  SendPicture(id, elementNumber(), *matrix_, rotation, ms);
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
  SetRows(*matrix_, r->rows.value_or(std::vector<int>()));
  time = r->time;
}

std::unique_ptr<StateMachine::Action> DisplayDataHolder::GetStateMachineAction() {
  return PerformedBy(this, &DisplayDataHolder::Send);
}

// ---- text

void DisplayTextDataHolder::Send(int id) {
  std::vector<std::uint8_t> bytes = LedValues::TextBytes(text);
  if (bytes.size() > static_cast<std::size_t>(MaxTextBytes)) bytes.resize(MaxTextBytes);  // the length byte
  const int module = elementNumber();
  ZukiInterface::LoadCustomText(module, bytes);
  ZukiInterface::SetDisplayText(id, module, rotation, static_cast<int>(bytes.size()), 550 - CommandValues::Times(rate, 50));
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

std::unique_ptr<StateMachine::Action> DisplayTextDataHolder::GetStateMachineAction() {
  return PerformedBy(this, &DisplayTextDataHolder::Send);
}

// ---- animation

DisplayAnimationDataHolder::DisplayAnimationDataHolder() : animation(std::make_shared<FlowMatrix16Animation>()) {}

void DisplayAnimationDataHolder::PlayAnimation(int id) {
  const int module = elementNumber();
  int count = 0;
  if (index < 0) {
    for (const auto& frame : animation->frames) {
      if (!frame || frame->Empty()) continue;  // empty frames are neither sent nor counted
      const DisplayHalves halves = DisplayDataHolder::ByteValueFromMatrix(*frame->values, rotation);
      ZukiInterface::LoadCustomAnimationFrame(0, module, count, Bytes(halves.half0));
      ZukiInterface::LoadCustomAnimationFrame(1, module, count, Bytes(halves.half1));
      ++count;
    }
  }
  const int shown = index < 0 ? CustomAnimation : index;
  // The painted frames are turned already; the robot turns built-in ones the other way round.
  const int orientation = index < 0 ? 0 : (4 - rotation % 4) % 4;
  const int interval = fps == 0 ? 0 : 1000 / fps;
  ZukiInterface::SetAnimation(id, module, shown, repeats, reverse ? 1 : 0, orientation, count, interval);
}

std::unique_ptr<ActionXml> DisplayAnimationDataHolder::CreateActionXml() const {
  auto record = NewRecord<DisplayAnimationActionXml>();
  record->fps = fps;
  record->repeats = repeats;
  record->rotation = rotation;
  record->reverse = reverse;
  record->animation = index;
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
  if (index < Painted || index >= BuiltInCount) {
    engine::Log::Warning("Animation " + std::to_string(index) + " of \"" + r->type + "\" is unknown: the painted frames play");
    index = Painted;
  }
  // Frames past those in the record keep their content.
  for (std::size_t i = 0; i < r->frames.size() && i < animation->frames.size(); ++i)
    SetRows(*animation->frames[i]->values, r->frames[i].rows);
}

std::unique_ptr<StateMachine::Action> DisplayAnimationDataHolder::GetStateMachineAction() {
  return PerformedBy(this, &DisplayAnimationDataHolder::PlayAnimation);
}
