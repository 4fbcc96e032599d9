// The 16x16 LED display kinds: "display", "displaytext" and "displayanimation".
#include "engine/core/Log.h"
#include "link/RobotPort.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/CommandValues.h"
#include "statemachine/elements/DisplayDataHolders.h"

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

std::optional<StateMachine::ActionValue> DisplayDataHolder::CompileAction() const {
  const int ms = time <= kEndlessAbove ? CommandValues::Times(time, 1000) : TimeForever;
  return Picture(elementNumber(), *matrix(), rotation, ms);
}

// ---- text

void DisplayTextFields::Visit(XmlFieldVisitor& v) {
  v.Field("rate", rate);
  v.Field("rotation", rotation);
  v.Field("text", text);
}

std::optional<StateMachine::ActionValue> DisplayTextDataHolder::CompileAction() const {
  std::vector<std::uint8_t> bytes = LedValues::TextBytes(text);
  if (bytes.size() > static_cast<std::size_t>(MaxTextBytes)) bytes.resize(MaxTextBytes);  // the length byte
  return StateMachine::act::DisplayText{elementNumber(), rotation, std::move(bytes), 550 - CommandValues::Times(rate, 50)};
}

// ---- animation

void DisplayAnimationFields::Visit(XmlFieldVisitor& v) {
  v.Field("fps", fps);
  v.Field("repeats", repeats);
  v.Field("rotation", rotation);
  v.Field("reverse", reverse);
  v.Field("animation", animation);
}

void DisplayAnimationFields::WriteChildren(pugi::xml_node& node) const {
  for (const auto& frame : frames) WriteRows(node.append_child("frame"), frame.rows);
}

void DisplayAnimationFields::ReadChildren(const pugi::xml_node& node) {
  frames.clear();
  for (const pugi::xml_node f : node.children("frame")) {
    if (static_cast<int>(frames.size()) == MaxFrames)
      throw RecordError("An animation holds at most " + std::to_string(MaxFrames) + " frames");
    frames.push_back({ReadRows(f, kSize)});
  }
}

DisplayAnimationDataHolder::DisplayAnimationDataHolder() : animation(std::make_shared<FlowMatrix16Animation>()) {}

std::optional<StateMachine::ActionValue> DisplayAnimationDataHolder::CompileAction() const {
  StateMachine::act::DisplayAnimation value;
  value.index = elementNumber();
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
  value.intervalMs = fps == 0 ? 0 : 1000 / fps;
  return value;
}

void DisplayAnimationDataHolder::Fill(Fields& saved) const {
  saved = *this;
  saved.animation = index;
  saved.frames.clear();
  for (const auto& frame : animation->frames) saved.frames.push_back({RowsOf(*frame->values)});
}

void DisplayAnimationDataHolder::Take(const Fields& saved) {
  fps = saved.fps;
  repeats = saved.repeats;
  rotation = LedValues::Rotation(saved.rotation, kind());
  reverse = saved.reverse;
  index = saved.animation;
  if (index < Painted || index >= BuiltInCount) {
    engine::Log::Warning("Animation " + std::to_string(index) + " of \"" + kind() + "\" is unknown: the painted frames play");
    index = Painted;
  }
  // Frames past those in the record keep their content.
  for (std::size_t i = 0; i < saved.frames.size() && i < animation->frames.size(); ++i)
    SetRows(*animation->frames[i]->values, saved.frames[i].rows);
}

// ---- rows

std::vector<KindEntry> smkinds::DisplayKinds() {
  constexpr auto Display = kit::Kind::Display;
  return {
      ActionKind<DisplayDataHolder>({.key = "display", .sprite = "action_display", .textKey = "kind.action.display", .kind = Display,
                                     .module = ModuleType::LedDisplay, .dock = DockGroup::Lights}),
      ActionKind<DisplayTextDataHolder>({.key = "displaytext", .sprite = "action_display_text", .textKey = "kind.action.displaytext",
                                         .kind = Display, .module = ModuleType::LedDisplay, .dock = DockGroup::Lights}),
      ActionKind<DisplayAnimationDataHolder>({.key = "displayanimation", .sprite = "action_display_animation",
                                              .textKey = "kind.action.displayanimation", .kind = Display,
                                              .module = ModuleType::LedDisplay, .dock = DockGroup::Lights}),
  };
}
