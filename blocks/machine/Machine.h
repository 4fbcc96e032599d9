#pragma once
// Machine: one program thread of the block interpreter.
//
// A machine walks a chain of runtime blocks one block at a time. It holds the current frame
// (the block being performed and the state of that visit) and a stack of the frames of blocks
// waiting for an inner chain: loops, if-else and function calls push themselves through Run
// and get their frame back, visit state intact, when the chain ends. A block moves the machine
// on by completing (Performed); waiting for the robot or the clock is a status the machine
// keeps (action-response ids, echo patterns, wake-ups from the frame clock), never a blocking
// call. At most 20 completions are processed per machine and frame; later ones wait a frame,
// so a loop of instant blocks yields to the frame loop.
//
// The machines of one program share their interpreter's block-id counter, global variables and
// function bodies. The machine owns every runtime object built for it (Make) and disposes them
// when it stops; a function call's body is owned by the call and released when the call returns.
//
// The interpreter steps its machines once a frame (deferred completions, time-outs, one-frame
// waits). A machine may be stopped anywhere; destroy it outside its own callbacks, or hand it to
// Interpreter::Release, which frees it once machine code has returned.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "blocks/machine/Interpreter.h"
#include "blocks/machine/RuntimeObject.h"
#include "blocks/machine/RuntimeValue.h"
#include "engine/core/Event.h"
#include "link/RobotPort.h"

namespace ScratchMachine {

// The robot port the blocks send through, and the names the block families use for its types.
using ::RobotPort;
using ModuleKind = ModuleType;
using MotorRotation = RobotPort::Rotation;

class Block;

class Machine {
public:
  static constexpr int MaxBlocksPerFrame = 20;
  // A Run that finds more than this many frames on the stack overflows.
  static constexpr std::size_t MaxStackFrames = 2048;

  // State of one visit of a block, kept in its frame: reset when the block is entered, kept
  // while its inner chain runs.
  struct Visit {
    bool prepared = false;
    bool executed = false;
    bool enter = false;
    int iterations = 0;
  };

  // A machine of `interpreter`, which must outlive it; it sends through the interpreter's port.
  explicit Machine(ScratchMachine::Interpreter& interpreter);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  ScratchMachine::Interpreter& Interpreter() const { return *interpreter_; }

  // Starts `block`, pushing the current frame when there is one.
  void Run(Block* block);
  // `block` has completed: moves the program on (at once, or a frame later past the budget).
  void Performed(Block* block);
  // Ends the run: clears the current block, the stack, the global and local variables, and
  // disposes every runtime object the machine built. Pending time-outs fire later as late blocks.
  void Stop();

  bool Running() const { return running_; }
  Block* Current() const { return current_.block; }
  std::size_t StackSize() const { return stack_.size(); }
  // Frame number of the last processed completion and the completions counted in it.
  std::int64_t LastPerformed() const { return lastPerformed_; }
  int BlocksPerFrame() const { return blocksPerFrame_; }
  RobotPort& Robot() const { return interpreter_->port(); }

  // Visit state of `block` while it is the current block.
  Visit& VisitOf(const Block& block);

  // The interpreter's global variables, shared by its machines; emptied by any machine's Stop.
  void SetVariable(std::string_view name, RuntimeValue value) { interpreter_->SetVariable(name, std::move(value)); }
  // The variable's value; a name not in the table reads as nothing (0, false or "" in a slot)
  // with a log line.
  RuntimeValue GetVariable(std::string_view name) const { return interpreter_->GetVariable(name); }

  // Local scopes (function arguments).
  void PushLocal();
  void PopLocal();
  void SetLocalVariable(std::string_view name, RuntimeValue value);
  // Nothing when the innermost scope has no such name.
  RuntimeValue GetLocalVariable(std::string_view name) const;

  // Raised when the program ends or the stack overflows.
  engine::Event<> FinishedEvent;
  // Raised with the new current block when Run starts a block and when the machine moves on
  // to a Next block (not when it returns to a block from the stack).
  engine::Event<Block*> BlockChangedEvent;

  // Builds a runtime object owned by this machine (or by the innermost BuildScope).
  template <class T, class... A>
  T* Make(A&&... args) {
    auto object = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = object.get();
    buildTarget_->push_back(std::move(object));
    return raw;
  }
  // While it lives, objects built for the machine go to `target` (a function call's body,
  // a watch panel's evaluation) instead of the run's list.
  class BuildScope {
  public:
    BuildScope(Machine& machine, OwnedObjects& target) : machine_(machine), previous_(machine.buildTarget_) {
      machine.buildTarget_ = &target;
    }
    ~BuildScope() { machine_.buildTarget_ = previous_; }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

  private:
    Machine& machine_;
    OwnedObjects* previous_;
  };
  // Disposes the objects now and frees them once no machine code is on the stack.
  void Release(OwnedObjects& objects) { interpreter_->Release(objects); }

  // Clock-driven waits, processed by the interpreter's Step.
  // Completes `block` (through Performed) `seconds` of frame time from now, at the earliest next frame.
  void CompleteAfter(Block& block, double seconds);
  // Calls `fn` in the next frame's step, unless `block` has been disposed by then.
  void CallNextFrame(Block& block, std::function<void()> fn);
  // Calls `fn` after `seconds` unless cancelled; returns a key for CancelWait.
  std::uint64_t CallAfter(Block& block, double seconds, std::function<void()> fn);
  void CancelWait(std::uint64_t key);

  // Pending waits and deferred completions of this machine.
  std::size_t PendingWaits() const { return wakeups_.size(); }

private:
  friend class Block;
  friend class ScratchMachine::Interpreter;
  struct Frame {
    Block* block = nullptr;
    Visit visit;
  };
  enum class WakeKind { Complete, Process, Call };
  struct Wakeup {
    WakeKind kind = WakeKind::Call;
    Block* block = nullptr;  // null once the block was disposed
    std::string name;        // class name of the block, for late completions
    std::int64_t afterFrame = 0;
    double dueTime = 0;
    std::function<void()> fn;
  };

  void Process(Block* block, std::string_view name);
  std::uint64_t AddWakeup(Wakeup w);
  void Step();
  void DisposeAll();
  // Block registration (construction, Dispose).
  void Register(Block& block);
  void Forget(Block& block);
  void AddPatternBlock(Block& block);
  void RemovePatternBlock(Block& block);
  void OnActionResponse(std::uint8_t id, std::uint8_t status);
  void OnCommand(std::uint8_t command, const RobotPort::Bytes& body);

  ScratchMachine::Interpreter* interpreter_;
  bool running_ = false;
  Frame current_;
  std::vector<Frame> stack_;
  VariableMap localVariables_;
  std::vector<VariableMap> localVariablesStack_;
  std::int64_t lastPerformed_ = -1;
  int blocksPerFrame_ = 0;

  OwnedObjects objects_;
  OwnedObjects* buildTarget_ = &objects_;
  std::multimap<int, Block*> blocksById_;
  std::vector<Block*> patternBlocks_;
  std::map<std::uint64_t, Wakeup> wakeups_;
  std::uint64_t nextWakeup_ = 1;
  Visit strayVisit_;
  engine::Subscription actionSubscription_;
  engine::Subscription commandSubscription_;
};

}  // namespace ScratchMachine
