#include "engine/sdl/DisplayLoss.h"

#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine::DisplayLoss {

namespace {
// The display library's fatal-error handler: it takes the broken connection; when it returns, the
// library ends the process with status 1.
using Handler = int (*)(void* display);
using SetHandler = Handler (*)(Handler);

struct State {
  std::function<void()> save;
  std::thread::id mainThread;
  std::mutex mutex;
  std::condition_variable saved;
  bool done = false;
  bool started = false;
};
State& Get() {
  static State* state = new State;  // outlives the statics an exit destroys
  return *state;
}

// Another thread's connection may find the loss first (the display library ends the process from
// there): it waits for the main thread, whose own connection finds the loss at its next event
// read, to save; the frame loop is never entered from another thread.
constexpr auto kMainThreadWait = std::chrono::seconds(10);

int OnLost(void*) {
  State& s = Get();
  std::unique_lock lock(s.mutex);
  if (std::this_thread::get_id() != s.mainThread) {
    s.saved.wait_for(lock, kMainThreadWait, [&] { return s.done; });
    return 0;
  }
  if (!s.started) {
    s.started = true;
    lock.unlock();
    Log::Warning("X connection to the display was lost: the work is saved and the app ends");
    if (s.save) s.save();
    Log::Flush();
    lock.lock();
    s.done = true;
  }
  s.saved.notify_all();
  return 0;
}
}  // namespace

void BeforeTheEnd(std::function<void()> save) {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  s.save = std::move(save);
}

void Watch() {
  // Only a library the window's backend loaded: an app on another backend has no such hook.
  void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!library) return;
  auto set = reinterpret_cast<SetHandler>(dlsym(library, "XSetIOErrorHandler"));
  if (!set) return;
  {
    std::lock_guard lock(Get().mutex);
    Get().mainThread = std::this_thread::get_id();
  }
  set(&OnLost);
}

}  // namespace engine::DisplayLoss
