#include "blocks/machine/Machine.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "blocks/machine/Block.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/core/StaticState.h"

namespace ScratchMachine {

namespace {
// Process-wide interpreter state: the id counter, the global variables, the machine made last
// and the live machines that StepAll visits. Main thread only.
int counter = 0;
VariableMap& Globals() {
  static VariableMap table;
  return table;
}
Machine* instance = nullptr;
std::vector<Machine*>& LiveMachines() {
  static std::vector<Machine*> machines;
  return machines;
}

// Objects released while machine code ran; freed when the outermost guard ends.
int guardDepth = 0;
OwnedObjects& Graveyard() {
  static OwnedObjects objects;
  return objects;
}
std::vector<std::unique_ptr<Machine>>& MachineGraveyard() {
  static std::vector<std::unique_ptr<Machine>> machines;
  return machines;
}
void FlushGraveyard() {
  while (!Graveyard().empty() || !MachineGraveyard().empty()) {
    OwnedObjects objects = std::move(Graveyard());
    Graveyard().clear();
    auto machines = std::move(MachineGraveyard());
    MachineGraveyard().clear();
    objects.clear();
    machines.clear();
  }
}
}  // namespace

MachineGuard::MachineGuard() { ++guardDepth; }
MachineGuard::~MachineGuard() {
  if (--guardDepth == 0) FlushGraveyard();
}
bool MachineGuard::Active() { return guardDepth > 0; }

Machine::Machine() : Machine(RobotPort::Current()) {}

Machine::Machine(RobotPort& robot) : robot_(&robot) {
  // Machines take their turn once a frame, right after the routines and tweens.
  static engine::Subscription frameHook = engine::FrameLoop::AddHook(engine::FramePhase::Tweens, [] { StepAll(); });
  instance = this;
  LiveMachines().push_back(this);
  actionSubscription_ = robot_->OnActionResponse([this](std::uint8_t id, std::uint8_t status) {
    MachineGuard guard;
    OnActionResponse(id, status);
  });
}

Machine::~Machine() {
  assert(!MachineGuard::Active() &&
         "Machine destroyed from inside machine code (one of its events?): hand it to Machine::Release");
  DestroyingEvent.Raise(*this);
  DisposeAll();
  wakeups_.clear();
  objects_.clear();
  auto& live = LiveMachines();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (instance == this) instance = nullptr;
}

int Machine::NextId() {
  int id = counter;
  counter = (counter + 1) & 0xFF;
  return id;
}
int Machine::Counter() { return counter; }
void Machine::SetCounter(int value) { counter = value & 0xFF; }

Machine* Machine::Instance() { return instance; }

void Machine::Run(Block* block) {
  MachineGuard guard;
  running_ = true;
  if (block == nullptr) return;
  if (current_.block != nullptr) {
    if (stack_.size() > MaxStackFrames) {
      engine::Log::Error("Stack overflow!");
      running_ = false;
      FinishedEvent.Raise();
      return;
    }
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
  MachineGuard guard;
  if (blocksPerFrame_ < MaxBlocksPerFrame) {
    Process(block, block ? block->ClassName() : std::string_view{});
    return;
  }
  Wakeup w;
  w.kind = WakeKind::Process;
  w.block = block;
  w.name = block ? std::string(block->ClassName()) : std::string();
  w.afterFrame = engine::Time::FrameCount();
  AddWakeup(std::move(w));
}

void Machine::Process(Block* block, std::string_view name) {
  std::int64_t frame = engine::Time::FrameCount();
  if (lastPerformed_ != frame) {
    blocksPerFrame_ = 0;
    lastPerformed_ = frame;
  }
  ++blocksPerFrame_;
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
    current_ = Frame{};
    engine::Log::Info("Execution finished");
    running_ = false;
    FinishedEvent.Raise();
    return;
  } else {
    current_ = stack_.back();
    stack_.pop_back();
  }
  current_.block->Perform();
}

void Machine::Stop() {
  MachineGuard guard;
  running_ = false;
  current_ = Frame{};
  stack_.clear();
  Globals().Clear();
  localVariables_.Clear();
  localVariablesStack_.clear();
  DisposeAll();
}

Machine::Visit& Machine::VisitOf(const Block& block) {
  if (current_.block == &block) return current_.visit;
  assert(false && "visit state read by a block that is not current");
  strayVisit_ = Visit{};
  return strayVisit_;
}

void Machine::SetVariable(std::string_view name, RuntimeValue value) { Globals().Set(name, std::move(value)); }

RuntimeValue Machine::GetVariable(std::string_view name) {
  if (const RuntimeValue* v = Globals().Find(name)) return *v;
  engine::Log::Warning("Unknown global variable: " + std::string(name));
  return {};
}

VariableMap& Machine::GlobalVariables() { return Globals(); }

void Machine::PushLocal() {
  localVariablesStack_.push_back(std::move(localVariables_));
  localVariables_ = VariableMap{};
}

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

void Machine::Release(OwnedObjects& objects) {
  for (auto& object : objects) {
    if (!object->disposed_) {
      object->disposed_ = true;
      object->Dispose();
    }
  }
  if (MachineGuard::Active()) {
    for (auto& object : objects) Graveyard().push_back(std::move(object));
  }
  objects.clear();
}

void Machine::Release(std::unique_ptr<Machine> machine) {
  if (!machine) return;
  if (MachineGuard::Active()) {
    machine->Stop();
    MachineGraveyard().push_back(std::move(machine));
  } else {
    machine.reset();
  }
}

void Machine::DisposeAll() {
  buildTarget_ = &objects_;
  Release(objects_);
}

std::uint64_t Machine::AddWakeup(Wakeup w) {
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

void Machine::StepAll() {
  MachineGuard guard;
  std::vector<Machine*> machines = LiveMachines();
  for (Machine* m : machines) {
    auto& live = LiveMachines();
    if (std::find(live.begin(), live.end(), m) != live.end()) m->Step();
  }
}

void Machine::Step() {
  std::int64_t frame = engine::Time::FrameCount();
  double now = engine::Time::FrameTime();
  std::vector<std::uint64_t> due;
  for (const auto& [key, w] : wakeups_)
    if (w.afterFrame < frame && now >= w.dueTime) due.push_back(key);
  for (std::uint64_t key : due) {
    auto it = wakeups_.find(key);
    if (it == wakeups_.end()) continue;  // cancelled by an earlier wake-up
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
  if (!commandSubscription_.Active()) {
    commandSubscription_ = robot_->OnCommand([this](std::uint8_t command, const RobotPort::Bytes& body) {
      MachineGuard guard;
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
  std::vector<Block*> matching;
  auto range = blocksById_.equal_range(id);
  for (auto it = range.first; it != range.second; ++it) matching.push_back(it->second);
  // Built order is last-to-first within a chain; deliver in the order blocks were registered.
  for (Block* b : matching)
    if (!b->Disposed()) b->OnActionResponse(id, status);
}

void Machine::OnCommand(std::uint8_t command, const RobotPort::Bytes& body) {
  std::vector<Block*> waiting = patternBlocks_;
  for (Block* b : waiting)
    if (!b->Disposed()) b->OnCommandResponse(command, body);
}

}  // namespace ScratchMachine

namespace {
// The shared id counter and the global variables.
const engine::StaticState::Registrar kRegistered("blocks.machine", [] {
  ScratchMachine::Machine::SetCounter(0);
  ScratchMachine::Machine::GlobalVariables().Clear();
});
}  // namespace
