/*
 * Moves a program through its blocks. Run enters and performs a block; its completion comes back
 * through Performed to Process, which goes to the Next block or, at the end of a chain, pops the
 * waiting frame and performs that block again. Completions over the frame budget and clock waits
 * become entries in wakeups_, which Step fires in a later frame. Callbacks may stop the machine or
 * start another block, so current_ is compared again after the change event and after Enter.
 */
#include "blocks/machine/Machine.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "blocks/machine/Block.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ScratchMachine {

Machine::Machine(ScratchMachine::Interpreter& interpreter) : interpreter_(&interpreter) {
  interpreter.Register(*this);
  actionSubscription_ = Robot().OnActionResponse([this](std::uint8_t id, std::uint8_t status) {
    Interpreter::Guard guard(*interpreter_);
    OnActionResponse(id, status);
  });
}

Machine::~Machine() {
  assert(!interpreter_->InMachineCode() &&
         "Machine destroyed from inside machine code (one of its events?): hand it to Interpreter::Release");
  // Raised before anything is torn down, so outside owners can release their blocks while Forget
  // still has its tables. The interpreter drops the machine last.
  interpreter_->MachineDestroying.Raise(*this);
  DisposeAll();
  wakeups_.clear();
  objects_.clear();
  interpreter_->Forget(*this);
}

void Machine::Run(Block* block) {
  Interpreter::Guard guard(*interpreter_);
  running_ = true;
  if (block == nullptr) return;
  if (current_.block != nullptr) {
    // The test comes before the push: with 2048 frames waiting a Run still succeeds and makes
    // 2049, and the next one overflows.
    if (stack_.size() > MaxStackFrames) {
      engine::Log::Error("Stack overflow!");
      running_ = false;
      FinishedEvent.Raise();
      return;
    }
    // Pushes a copy with its visit state, so a loop finds its iteration count again when the inner
    // chain ends.
    stack_.push_back(current_);
  }
  current_ = Frame{block, {}};
  BlockChangedEvent.Raise(block);
  // A handler may have stopped the machine; only the block still current goes on.
  if (current_.block != block) return;
  block->Enter();
  if (current_.block != block) return;
  block->Perform();
}

void Machine::Performed(Block* block) {
  Interpreter::Guard guard(*interpreter_);
  if (blocksPerFrame_ < MaxBlocksPerFrame) {
    Process(block, block ? block->ClassName() : std::string_view{});
    return;
  }
  Wakeup w;
  // Process skips the budget test. Only Process resets the count, so a wake-up sent through
  // Performed would find it still at 20 and be put off again.
  w.kind = WakeKind::Process;
  w.block = block;
  w.name = block ? std::string(block->ClassName()) : std::string();
  w.afterFrame = engine::Time::FrameCount();
  AddWakeup(std::move(w));
}

void Machine::Process(Block* block, std::string_view name) {
  std::int64_t frame = engine::Time::FrameCount();
  // The first completion of a new frame restarts the count. The 20th finds 19 in Performed and
  // runs at once; the 21st finds 20 and waits.
  if (lastPerformed_ != frame) {
    blocksPerFrame_ = 0;
    lastPerformed_ = frame;
  }
  ++blocksPerFrame_;
  // Rejects a completion from a block that is gone or no longer current, as after Stop. It has
  // already been counted against the budget.
  if (block == nullptr || block->Disposed() || block != current_.block) {
    if (running_)
      engine::Log::Error("Performed wrong block: " + std::string(name));
    else
      engine::Log::Info("Late block performed: " + std::string(name));
    return;
  }
  Block* next = current_.block->Next();
  if (next != nullptr) {
    current_ = Frame{next, {}};
    BlockChangedEvent.Raise(next);
    if (current_.block != next) return;
    next->Enter();
    if (current_.block != next) return;
  } else if (stack_.empty()) {
    // Cleared before the event, so a handler that calls Run starts with an empty stack and pushes
    // no finished frame.
    current_ = Frame{};
    engine::Log::Info("Execution finished");
    running_ = false;
    FinishedEvent.Raise();
    return;
  } else {
    current_ = stack_.back();
    stack_.pop_back();
  }
  // A Next block has just been entered, while a popped one comes back without Enter and with its
  // old visit state.
  current_.block->Perform();
}

// Raises no FinishedEvent. The current frame goes before the objects, so code called during
// disposal finds no current block.
void Machine::Stop() {
  Interpreter::Guard guard(*interpreter_);
  running_ = false;
  current_ = Frame{};
  stack_.clear();
  interpreter_->globals().Clear();
  localVariables_.Clear();
  localVariablesStack_.clear();
  DisposeAll();
}

// The reference points into current_, which Run and Process overwrite, so don't hold it across
// either. With asserts compiled out, a stray caller gets a blank visit, and what it writes there
// is lost.
Machine::Visit& Machine::VisitOf(const Block& block) {
  if (current_.block == &block) return current_.visit;
  assert(false && "visit state read by a block that is not current");
  strayVisit_ = Visit{};
  return strayVisit_;
}

void Machine::PushLocal() {
  localVariablesStack_.push_back(std::move(localVariables_));
  localVariables_ = VariableMap{};
}

// A pop without a matching push just empties the current scope.
void Machine::PopLocal() {
  if (localVariablesStack_.empty()) {
    localVariables_.Clear();
    return;
  }
  localVariables_ = std::move(localVariablesStack_.back());
  localVariablesStack_.pop_back();
}

void Machine::SetLocalVariable(std::string_view name, RuntimeValue value) {
  localVariables_.Set(name, std::move(value));
}

RuntimeValue Machine::GetLocalVariable(std::string_view name) const {
  if (const RuntimeValue* v = localVariables_.Find(name)) return *v;
  return {};
}

void Machine::DisposeAll() {
  buildTarget_ = &objects_;
  interpreter_->Release(objects_);
}

std::uint64_t Machine::AddWakeup(Wakeup w) {
  // Keys grow and are not reused, so cancelling a wait that has already fired erases nothing.
  std::uint64_t key = nextWakeup_++;
  wakeups_.emplace(key, std::move(w));
  return key;
}

void Machine::CompleteAfter(Block& block, double seconds) {
  Wakeup w;
  w.kind = WakeKind::Complete;
  w.block = &block;
  w.name = std::string(block.ClassName());
  w.afterFrame = engine::Time::FrameCount();
  // A wait of 0.5 s set at frame time 10.0 completes in the first later frame whose time is at
  // least 10.5.
  w.dueTime = engine::Time::FrameTime() + seconds;
  AddWakeup(std::move(w));
}

void Machine::CallNextFrame(Block& block, std::function<void()> fn) { CallAfter(block, 0.0, std::move(fn)); }

std::uint64_t Machine::CallAfter(Block& block, double seconds, std::function<void()> fn) {
  Wakeup w;
  w.kind = WakeKind::Call;
  w.block = &block;
  w.afterFrame = engine::Time::FrameCount();
  w.dueTime = engine::Time::FrameTime() + seconds;
  w.fn = std::move(fn);
  return AddWakeup(std::move(w));
}

void Machine::CancelWait(std::uint64_t key) { wakeups_.erase(key); }

void Machine::Step() {
  std::int64_t frame = engine::Time::FrameCount();
  double now = engine::Time::FrameTime();
  // Keys are collected first because a wake-up may add or cancel others. They fire in the order
  // they were added, not by due time; one added meanwhile carries this frame's number and waits.
  std::vector<std::uint64_t> due;
  for (const auto& [key, w] : wakeups_)
    if (w.afterFrame < frame && now >= w.dueTime) due.push_back(key);
  for (std::uint64_t key : due) {
    auto it = wakeups_.find(key);
    if (it == wakeups_.end()) continue;  // cancelled by an earlier wake-up
    // Taken out of the map before it runs, so its function can cancel its own key or dispose its
    // block without destroying itself mid-call.
    Wakeup w = std::move(it->second);
    wakeups_.erase(it);
    switch (w.kind) {
      case WakeKind::Process: Process(w.block, w.name); break;
      case WakeKind::Complete:
        if (w.block != nullptr)
          Performed(w.block);
        else
          Process(nullptr, w.name);
        break;
      case WakeKind::Call:
        if (w.block != nullptr && w.fn) w.fn();
        break;
    }
  }
}

// Ids wrap after 255, so living blocks can share one; hence the multimap, and the match by pointer
// in Forget.
void Machine::Register(Block& block) { blocksById_.emplace(block.Id(), &block); }

void Machine::Forget(Block& block) {
  auto range = blocksById_.equal_range(block.Id());
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == &block) {
      blocksById_.erase(it);
      break;
    }
  RemovePatternBlock(block);
  for (auto it = wakeups_.begin(); it != wakeups_.end();) {
    if (it->second.block == &block) {
      if (it->second.kind == WakeKind::Call) {
        it = wakeups_.erase(it);
        continue;
      }
      it->second.block = nullptr;  // still reported, as a late block, when it fires
    }
    ++it;
  }
}

void Machine::AddPatternBlock(Block& block) {
  if (std::find(patternBlocks_.begin(), patternBlocks_.end(), &block) != patternBlocks_.end()) return;
  patternBlocks_.push_back(&block);
  // One subscription serves all waiting blocks, and RemovePatternBlock drops it with the last of
  // them.
  if (!commandSubscription_.Active()) {
    commandSubscription_ = Robot().OnCommand([this](std::uint8_t command, const RobotPort::Bytes& body) {
      Interpreter::Guard guard(*interpreter_);
      OnCommand(command, body);
    });
  }
}

void Machine::RemovePatternBlock(Block& block) {
  patternBlocks_.erase(std::remove(patternBlocks_.begin(), patternBlocks_.end(), &block), patternBlocks_.end());
  if (patternBlocks_.empty()) commandSubscription_.Reset();
}

void Machine::OnActionResponse(std::uint8_t id, std::uint8_t status) {
  if (status != 1) return;
  // Copied because a response may register or dispose blocks. The caller's guard keeps disposed
  // ones allocated, so Disposed can still be asked.
  std::vector<Block*> matching;
  auto range = blocksById_.equal_range(id);
  for (auto it = range.first; it != range.second; ++it) matching.push_back(it->second);
  // Built order is last-to-first within a chain; deliver in the order blocks were registered.
  for (Block* b : matching)
    if (!b->Disposed()) b->OnActionResponse(id, status);
}

void Machine::OnCommand(std::uint8_t command, const RobotPort::Bytes& body) {
  // A block taken off the list during this round still gets the command unless it was disposed.
  std::vector<Block*> waiting = patternBlocks_;
  for (Block* b : waiting)
    if (!b->Disposed()) b->OnCommandResponse(command, body);
}

}  // namespace ScratchMachine

