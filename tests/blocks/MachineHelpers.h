#pragma once
// Building runtime programs in code for the interpreter tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blocks/FakeRobot.h"
#include "blocks/catalogue/BlockKinds.h"
#include "blocks/machine/Block.h"
#include "blocks/machine/ControlBlocks.h"
#include "blocks/machine/Interpreter.h"
#include "blocks/machine/Machine.h"
#include "blocks/machine/SensorValues.h"
#include "blocks/machine/SlotValues.h"
#include "blocks/machine/OperatorValues.h"
#include "blocks/machine/VariableValues.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"

namespace blocks_test {

using namespace ScratchMachine;

// A block that completes inside its own Perform, counting its visits.
class InstantBlock : public Block {
public:
  InstantBlock(ScratchMachine::Machine& m, Block* next, std::vector<std::string>* trace, std::string name)
      : Block(m, next, {}), trace_(trace), name_(std::move(name)) {}
  void Enter() override { trace_->push_back("enter " + name_); }
  void Perform() override {
    trace_->push_back("perform " + name_);
    Performed();
  }
  std::string_view ClassName() const override { return "InstantBlock"; }

private:
  std::vector<std::string>* trace_;
  std::string name_;
};

inline Variable* Number(ScratchMachine::Machine& m, float v, float min = -9999, float max = 9999) {
  return m.Make<NumberSlotValue>(m, nullptr, v, min, max);
}
inline Variable* Boolean(ScratchMachine::Machine& m, bool v) { return m.Make<BooleanSlotValue>(m, nullptr, v); }
// The runtime of the catalogue's command kind `kind` over its inputs and fields by part name.
using Values = std::vector<std::pair<std::string, Variable*>>;
using Fields = std::vector<std::pair<std::string, FieldValue>>;
// Entry `index` of a drop-down field.
inline FieldValue EntryOf(int index) {
  Choice choice;
  choice.index = index;
  return choice;
}
inline Block* Command(ScratchMachine::Machine& m, Block* next, std::string_view kind, Values values, Fields fields = {}) {
  const BlockKindEntry* row = BlockKinds::Find(kind);
  if (row == nullptr || row->runtime.run == nullptr) ADD_FAILURE() << "no command kind " << kind;
  InputMap inputs;
  for (auto& [name, value] : values) inputs.Add(name, value);
  for (auto& [name, field] : fields) inputs.AddField(name, std::move(field));
  return m.Make<SimpleBlockImp>(m, next, std::move(inputs), nullptr, SimpleBlockImp::PrepareInputs(),
                                row ? row->runtime.run : nullptr);
}
// The runtime of the catalogue's loop kind `kind` over its inputs by part name, repeating `inner`.
inline Block* Loop(ScratchMachine::Machine& m, Block* next, std::string_view kind, Values values, Block* inner) {
  const BlockKindEntry* row = BlockKinds::Find(kind);
  if (row == nullptr || row->runtime.loop == nullptr) ADD_FAILURE() << "no loop kind " << kind;
  static const LoopRule none;
  InputMap inputs;
  for (auto& [name, value] : values) inputs.Add(name, value);
  return m.Make<LoopBlockImp>(m, next, std::move(inputs), inner, row && row->runtime.loop ? *row->runtime.loop : none);
}
// The runtime of the catalogue's operator kind `kind` over its operands by part name.
inline Variable* Operator(ScratchMachine::Machine& m, std::string_view kind, Values operands) {
  const BlockKindEntry* row = BlockKinds::Find(kind);
  if (row == nullptr || row->runtime.evaluate == nullptr) ADD_FAILURE() << "no operator kind " << kind;
  InputMap inputs;
  for (auto& [name, value] : operands) inputs.Add(name, value);
  return m.Make<OperatorValue>(m, std::move(inputs), row ? row->runtime.evaluate : nullptr);
}
// The runtime of the catalogue's sensor kind `kind` reading module `index` (awaiting state `awaited`),
// into the block's stored `reading` when the kind keeps one.
inline Variable* Sensor(ScratchMachine::Machine& m, std::string_view kind, int index, int awaited = 0,
                        std::shared_ptr<RuntimeValue> reading = nullptr) {
  const BlockKindEntry* row = BlockKinds::Find(kind);
  if (row == nullptr || row->runtime.sensor == nullptr) ADD_FAILURE() << "no sensor kind " << kind;
  static const SensorSource none{RuntimeValue(), [](RobotPort&, int) {},
                                 [](RobotPort&, int, SensorSource::Reading) { return engine::Subscription(); }};
  return m.Make<SensorValue>(m, row && row->runtime.sensor ? *row->runtime.sensor : none, index, awaited, std::move(reading));
}

// A global variable's and a function argument's reporter, as the catalogue makes them.
inline Variable* GlobalValue(ScratchMachine::Machine& m, std::string name) {
  return m.Make<SimpleValue>(m, InputMap{}, nullptr, SimpleValue::Global(std::move(name)));
}
inline Variable* ArgumentValue(ScratchMachine::Machine& m, std::string name) {
  return m.Make<SimpleValue>(m, InputMap{}, nullptr, SimpleValue::Argument(std::move(name)));
}

// Every test starts on a fresh clock, one frame in, with an interpreter of its own on the fake port.
class MachineTest : public ::testing::Test {
protected:
  void SetUp() override {
    testsupport::FrameClock(testsupport::FrameClock::Frame::ClockOnly).Frames(1);
  }
  void TearDown() override { engine::StaticState::ResetAll(); }

  // One frame of 1/64 s: the interpreter's step.
  void StepFrame(int frames = 1) { blocks_test::StepFrame(interpreter, frames); }

  FakeRobot robot;
  Interpreter interpreter{robot};
  engine::LogCapture log;
  std::vector<std::string> trace;
};

}  // namespace blocks_test
