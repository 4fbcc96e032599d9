#include "link/MainThreadRunner.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"


namespace {

struct RunnerState {
  std::mutex mutex;
  std::deque<MainThreadRunner::Command> commands;  // guarded by mutex
  bool inPass = false;                             // guarded by mutex
  std::thread::id passThread;                      // guarded by mutex
  void (*clearHook)() = nullptr;                   // guarded by mutex
  // The commands of the running pass; touched only by the pass's own thread.
  std::deque<MainThreadRunner::Command> pass;
};

RunnerState& State() {
  static RunnerState state;
  return state;
}

}  // namespace

void MainThreadRunner::AddCommand(Command command) {
  RunnerState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.inPass && s.passThread == std::this_thread::get_id())
    s.pass.push_back(std::move(command));
  else
    s.commands.push_back(std::move(command));
  engine::FrameDemand::Wake();  // a window at rest runs the next frame at once
}

void MainThreadRunner::RunPass() {
  RunnerState& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (s.inPass) return;  // a command ran the pass again: the outer pass goes on
    s.pass.swap(s.commands);
    s.inPass = true;
    s.passThread = std::this_thread::get_id();
  }
  while (!s.pass.empty()) {
    Command command = std::move(s.pass.front());
    s.pass.pop_front();
    try {
      if (command) command();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Exception in MainThreadRunner: ") + e.what());
      break;
    } catch (...) {
      engine::Log::Error("Exception in MainThreadRunner: unknown exception");
      break;
    }
  }
  std::lock_guard lock(s.mutex);
  // What a failure left over runs first next frame, ahead of what other threads queued meanwhile.
  while (!s.pass.empty()) {
    s.commands.push_front(std::move(s.pass.back()));
    s.pass.pop_back();
  }
  s.inPass = false;
  if (!s.commands.empty()) engine::FrameDemand::Next();
}

std::size_t MainThreadRunner::Pending() {
  RunnerState& s = State();
  std::lock_guard lock(s.mutex);
  return s.commands.size();
}

void MainThreadRunner::Clear() {
  RunnerState& s = State();
  void (*hook)() = nullptr;
  {
    std::lock_guard lock(s.mutex);
    s.commands.clear();
    hook = s.clearHook;
  }
  // Outside the lock: the hook's own lock is taken before this one when frames are queued.
  if (hook) hook();
}

void MainThreadRunner::SetClearHook(void (*hook)()) {
  RunnerState& s = State();
  std::lock_guard lock(s.mutex);
  s.clearHook = hook;
}

namespace {
const engine::StaticState::Registrar kRegistered("link.queue", [] { MainThreadRunner::Clear(); });
}  // namespace
