#pragma once
// Building runtime programs in code for the interpreter tests.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blocks/FakeRobot.h"
#include "blocks/machine/Block.h"
#include "blocks/machine/CommandBlocks.h"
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
