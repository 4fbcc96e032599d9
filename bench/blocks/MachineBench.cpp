// The block interpreter's throughput: completions per second of one machine that never waits
// for the robot (operators and variables), and the frame cost of ten machines running.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "blocks/machine/ControlBlocks.h"
#include "blocks/machine/Machine.h"
#include "blocks/machine/OperatorValues.h"
#include "blocks/machine/SlotValues.h"
#include "blocks/machine/VariableValues.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/blocks/FakeRobot.h"

namespace {

using namespace ScratchMachine;

// The rule of the catalogue's "forever" and its "add" and "multiply" (the catalogue is not linked here).
const LoopRule Forever{.passes = [](const InputMap&) { return LoopRule::Endless; }};
float Operand(const InputMap& in, std::string_view name) { return ToNumber(in.Get(name)->Value()); }
RuntimeValue Add(const InputMap& in) { return Operand(in, "left") + Operand(in, "right"); }
RuntimeValue Multiply(const InputMap& in) { return Operand(in, "left") * Operand(in, "right"); }
// Operands by part name, as the editor gives them.
InputMap Operands(Variable* left, Variable* right) {
  InputMap in;
  in.Add("left", left);
  in.Add("right", right);
  return in;
}

// forever { n = n + 1; m = n * 2 }: two variable statements whose inputs are operators over
// global variables; every block completes inside its own visit.
Block* CountingLoop(Machine& m, const std::string& n, const std::string& mName) {
  auto store = [](const std::string& name) {
    return [name](Block& block, const InputMap& in) {
      block.Machine().SetVariable(name, in.Get("value")->Value());
      block.Performed();
    };
  };
  auto slot = [&m](Variable* reporter) { return m.Make<NumberSlotValue>(m, reporter, 0.0f, -1e9f, 1e9f); };
  auto number = [&m](float v) { return m.Make<NumberSlotValue>(m, nullptr, v, -1e9f, 1e9f); };
  InputMap second;
  second.Add("value",
             slot(m.Make<OperatorValue>(m, Operands(slot(m.Make<SimpleValue>(m, InputMap{}, nullptr, SimpleValue::Global(n))), number(2)), Multiply)));
  Block* setM = m.Make<SimpleBlockImp>(m, nullptr, std::move(second), nullptr, SimpleBlockImp::PrepareInputs(), store(mName));
  InputMap first;
  first.Add("value", slot(m.Make<OperatorValue>(m, Operands(slot(m.Make<SimpleValue>(m, InputMap{}, nullptr, SimpleValue::Global(n))), number(1)), Add)));
  Block* setN = m.Make<SimpleBlockImp>(m, setM, std::move(first), nullptr, SimpleBlockImp::PrepareInputs(), store(n));
  return m.Make<LoopBlockImp>(m, nullptr, InputMap{}, setN, Forever);
}

void Frame(Interpreter& interpreter) {
  engine::Time::BeginFrame(1.0 / 64);
  interpreter.Step();
}

void BM_CompletionsOfOneMachine(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Time::Reset();
  blocks_test::FakeRobot robot;
  Interpreter interpreter(robot);
  Machine m(interpreter);
  interpreter.SetVariable("n", 0.0f);
  m.Run(CountingLoop(m, "n", "m"));
  for (auto _ : state) Frame(interpreter);
  state.SetItemsProcessed(state.iterations() * Machine::MaxBlocksPerFrame);
  m.Stop();
  engine::Log::SetConsole(true);
}
BENCHMARK(BM_CompletionsOfOneMachine);

void BM_FrameOfTenMachines(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Time::Reset();
  blocks_test::FakeRobot robot;
  Interpreter interpreter(robot);
  for (int i = 0; i < 10; ++i) {
    Machine& m = interpreter.AddMachine();
    std::string n = "n" + std::to_string(i);
    interpreter.SetVariable(n, 0.0f);
    m.Run(CountingLoop(m, n, "m" + std::to_string(i)));
  }
  for (auto _ : state) Frame(interpreter);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  interpreter.RemoveMachines();
  engine::Log::SetConsole(true);
}
BENCHMARK(BM_FrameOfTenMachines);

}  // namespace
