#pragma once
// Interpreter: the block runtime of one block editor. It holds what the machines of a program
// share: the robot port they send through, the global variables, the block-id counter, the
// program's function bodies, the machines themselves and their frame step. The editor's session
// owns one; two interpreters share nothing, and nothing of them lives in a static.
//
// The owner calls Step once a frame on the main thread (the block editor after the tweens): each
// machine processes its deferred completions and due waits. Machines and runtime objects released
// while machine code runs (a completion that ends the program, say) are freed once that code has
// returned; every entry point from outside (robot events, the step, the editor's calls) holds a
// Guard.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/machine/Recipe.h"
#include "blocks/machine/RuntimeObject.h"
#include "blocks/machine/RuntimeValue.h"
#include "engine/core/Event.h"
#include "link/RobotPort.h"

namespace ScratchMachine {

class Machine;

class Interpreter {
public:
  // `port` must outlive the interpreter.
  explicit Interpreter(RobotPort& port = RobotPort::Current());
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  RobotPort& port() const { return *port_; }

  // The next block id 0..255 for any machine of this interpreter; wraps through 0 and is never
  // reset, so ids run on across runs.
  int NextId();
  int Counter() const { return counter_; }
  // Tests only: where the id counter continues.
  void SetCounter(int value) { counter_ = value & 0xFF; }

  // The program's global variables, shared by its machines; emptied by any machine's Stop.
  void SetVariable(std::string_view name, RuntimeValue value);
  // The variable's value; a name not in the table reads as nothing, with a log line.
  RuntimeValue GetVariable(std::string_view name) const;
  VariableMap& globals() { return globals_; }
  const VariableMap& globals() const { return globals_; }

  // The function bodies of the program by function name, captured when the program is built. A
  // call builds its body afresh from here, so a recursive call has runtime objects of its own.
  void SetFunctions(std::map<std::string, BlockRecipe> functions) { functions_ = std::move(functions); }
  // Null when the program has no function of that name.
  const BlockRecipe* Function(const std::string& name) const;

  // A new machine of the run, owned by the interpreter until RemoveMachines.
  Machine& AddMachine();
  // The run's machines, in the order they were added.
  const std::vector<std::unique_ptr<Machine>>& machines() const { return owned_; }
  // Stops and frees every machine of the run (once machine code has returned, when it is on the
  // stack) and forgets the function bodies.
  void RemoveMachines();
  // The machine made last that still exists (a run's or another owner's), null when none.
  Machine* Newest() const { return live_.empty() ? nullptr : live_.back(); }

  // Once a frame: every machine processes its deferred completions and due waits.
  void Step();

  // Disposes `objects` now and frees them once no machine code is on the stack.
  void Release(OwnedObjects& objects);
  // Destroys `machine` now, or once the machine code on the stack has returned.
  void Release(std::unique_ptr<Machine> machine);

  // Raised as a machine begins to be destroyed, outside machine code: whoever keeps objects built
  // for it through a BuildScope releases them now, while the machine still exists.
  engine::Event<const Machine&> MachineDestroying;

  // Marks machine code on the stack; what is released meanwhile is freed when the outermost
  // guard of the interpreter ends.
  class Guard {
  public:
    explicit Guard(Interpreter& interpreter) : interpreter_(interpreter) { ++interpreter_.guardDepth_; }
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

  private:
    Interpreter& interpreter_;
  };
  bool InMachineCode() const { return guardDepth_ > 0; }

private:
  friend class Machine;
  void Register(Machine& machine) { live_.push_back(&machine); }
  void Forget(Machine& machine);
  void FlushReleased();

  RobotPort* port_;
  int counter_ = 0;
  VariableMap globals_;
  std::map<std::string, BlockRecipe> functions_;
  std::vector<std::unique_ptr<Machine>> owned_;
  std::vector<Machine*> live_;  // every existing machine of the interpreter, oldest first
  int guardDepth_ = 0;
  OwnedObjects releasedObjects_;
  std::vector<std::unique_ptr<Machine>> releasedMachines_;
};

}  // namespace ScratchMachine
