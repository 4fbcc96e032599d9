// The five variable statements, and the family of the global variables' reporters built from the
// workspace's variables.
#include <algorithm>
#include <cmath>

#include "blocks/catalogue/KindHelpers.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/elements/ScratchVariableChoice.h"
#include "blocks/machine/Machine.h"
#include "engine/core/Log.h"

namespace blockkinds {
namespace {

using ScratchMachine::Block;
using ScratchMachine::InputMap;
using ScratchMachine::Machine;
using ScratchMachine::RuntimeValue;
using ScratchMachine::ValueType;

// Label, the variable drop-down (one placeholder entry until the workspace fills it), the value.
void Head(ScratchBuilder& b, const char* title, const char* after) {
  Title(b, title);
  b.Popdown("variable", {"blocks.variable"}, 0);
  if (after) Label(b, after);
}

// Runs `effect` on the variable selected at Start; a drop-down without entries (no variable of
// the type) changes nothing. The block completes either way.
template <class Effect>
void OnVariable(Block& block, const InputMap& in, Effect effect) {
  const ScratchMachine::Choice* variable = in.Field<ScratchMachine::Choice>("variable");
  if (variable && variable->listed) effect(variable->text);
  block.Performed();
}

// The range a number variable holds: the keypad's of its statements' fields. A value from a
// plugged reporter (a product, a sensor) is held to it as it is stored; not a number stores 0.
constexpr float kNumberMin = -9999, kNumberMax = 9999;
float Held(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, kNumberMin, kNumberMax); }

// The variable drop-down lists the global variables of the statement's type.
template <ValueType Type>
void ListVariables(ScratchElement& e) {
  auto* c = Add<ScratchVariableChoice>(e);
  c->popdown = PartRef<ScratchPopdown>(e, "variable");
  c->type = Type;
}

void SetNumber(Block& block, const InputMap& in) {
  OnVariable(block, in, [&](const std::string& name) { block.Machine().SetVariable(name, Held(Number(in, "value"))); });
}
void SetBoolean(Block& block, const InputMap& in) {
  OnVariable(block, in, [&](const std::string& name) { block.Machine().SetVariable(name, Flag(in, "value")); });
}
void SetString(Block& block, const InputMap& in) {
  OnVariable(block, in, [&](const std::string& name) { block.Machine().SetVariable(name, Text(in, "value")); });
}
void ChangeNumber(Block& block, const InputMap& in) {
  const float s = Entry(in, "sign") == 1 ? -1.0f : 1.0f;
  OnVariable(block, in, [&](const std::string& name) {
    block.Machine().SetVariable(name, Held(ScratchMachine::ToNumber(block.Machine().GetVariable(name)) + s * Number(in, "value")));
  });
}
void AppendString(Block& block, const InputMap& in) {
  OnVariable(block, in, [&](const std::string& name) {
    block.Machine().SetVariable(name, ScratchMachine::ToText(block.Machine().GetVariable(name)) + Text(in, "value"));
  });
}

// The reporter's shape follows the type of the variable's value.
BlockShape ReporterShape(const RuntimeValue& value) {
  if (ScratchMachine::IsBoolean(value)) return BlockShape::Boolean;
  if (ScratchMachine::IsString(value)) return BlockShape::String;
  return BlockShape::Number;
}

ScratchElement* GlobalReporter(ScratchFactory& factory, const std::string& name) {
  const RuntimeValue* value = factory.globalVariables ? factory.globalVariables->Find(name) : nullptr;
  if (value == nullptr) {
    engine::Log::Warning("ScratchFactory: no variable \"" + name + "\"");
    return nullptr;
  }
  ScratchBuilder builder;
  builder.Create(ReporterShape(*value), std::string(VariableWord) + " " + name, factory.Colour(BlockColour::Variables),
                 factory.parent, factory.layOut);
  builder.Text(kit::Text::Plain(name));
  ScratchElement* block = builder.Build();
  Add<ScratchSimpleVariable>(*block)->value = ScratchMachine::SimpleValue::Global(name);
  return block;
}

}  // namespace

std::vector<BlockFamilyEntry> VariableFamilies() { return {{VariableWord, GlobalReporter}}; }

std::vector<BlockKindEntry> VariableStatementKinds() {
  const auto C = BlockCategory::Variables;
  const auto S = BlockShape::Single;
  const auto K = BlockColour::Variables;
  return {
      {"set number", C, S, K, {},
       [](ScratchBuilder& b) {
         Head(b, "blocks.set", "blocks.to");
         b.Number("value", 0, kNumberMin, kNumberMax, "blocks.pad.number");
       },
       {.run = SetNumber}, ListVariables<ValueType::Number>},
      {"change number", C, S, K, {},
       [](ScratchBuilder& b) {
         Head(b, "blocks.change", "blocks.by");
         b.Popdown("sign", {"+", "-"}, 0, true);
         b.Number("value", 1, kNumberMin, kNumberMax, "blocks.pad.number");
       },
       {.run = ChangeNumber}, ListVariables<ValueType::Number>},
      {"set boolean", C, S, K, {},
       [](ScratchBuilder& b) {
         Head(b, "blocks.set", "blocks.to");
         b.BooleanToggle("value", false);
       },
       {.run = SetBoolean}, ListVariables<ValueType::Boolean>},
      {"set string", C, S, K, {},
       [](ScratchBuilder& b) {
         Head(b, "blocks.set", "blocks.to");
         b.String("value", "text", 0);
       },
       {.run = SetString}, ListVariables<ValueType::String>},
      {"append string", C, S, K, {},
       [](ScratchBuilder& b) {
         Head(b, "blocks.append_to", nullptr);
         b.String("value", "text", 0);
       },
       {.run = AppendString}, ListVariables<ValueType::String>},
  };
}

}  // namespace blockkinds
