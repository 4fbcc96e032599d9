/*
 * Keeps a list of suspended coroutines and resumes those whose wait is over. A co_await stores its
 * wait in the coroutine's promise; RunPhase asks Ready about it, and Resume runs the body to its
 * next suspension. Ending takes steps: the entry is marked ended, its coroutine frame is destroyed
 * once it is not executing, and Compact erases the entry when busy is 0. The shared state has no
 * lock, so all calls belong on one thread.
 */
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineDemand.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/StaticState.h"


namespace engine {
namespace {

// Ended with a handle still set means stopped during its own resume, with the frame yet to be
// destroyed. Ended with an empty handle means Compact may erase the entry.
struct Entry {
  std::uint64_t id = 0;
  std::uint64_t owner = 0;
  Routine::Handle handle;
  bool running = false;  // inside resume: its frame must not be destroyed now
  bool ended = false;
};

enum class Phase { Routines, EndOfFrame };

struct Scheduler {
  std::vector<std::unique_ptr<Entry>> entries;  // in start order
  std::unordered_map<std::uint64_t, Entry*> byId;
  std::unordered_map<std::uint64_t, int> perOwner;
  std::uint64_t nextId = 0;
  int busy = 0;  // resumes and phases in progress: entries are only erased when 0

  void Finish(Entry& e) {
    if (e.ended && !e.handle) return;
    e.ended = true;
    // A coroutine must not be destroyed while it executes, so a routine that stops itself runs on
    // to its next suspension, where Resume calls Finish again.
    if (e.running) return;  // destroyed once its resume returns
    if (e.handle) {
      Routine::Handle h = std::exchange(e.handle, {});
      h.destroy();  // runs destructors of the routine's locals
      auto it = perOwner.find(e.owner);
      if (it != perOwner.end() && --it->second <= 0) perOwner.erase(it);
    }
  }

  void StopEntry(Entry& e) {
    if (e.ended) return;
    // Read before Finish destroys the promise that holds it. A chain of nested routines is stopped
    // from the outermost inwards.
    std::uint64_t child = e.handle ? e.handle.promise().wait.child : 0;
    e.ended = true;
    Finish(e);
    if (child != 0) {
      auto it = byId.find(child);
      if (it != byId.end()) StopEntry(*it->second);
    }
  }

  void Resume(Entry& e) {
    e.running = true;
    ++busy;
    // Cleared first, so that a stop during the resume does not follow the child id of a wait that
    // is already over.
    e.handle.promise().wait = {};
    e.handle.resume();
    --busy;
    e.running = false;
    if (e.handle.done()) e.ended = true;
    if (e.ended) Finish(e);
    Compact();
  }

  // Snapshots and resumes further up the stack hold plain Entry pointers, so nothing is erased
  // until the last of them has finished. The remaining entries keep their start order.
  void Compact() {
    if (busy != 0) return;
    auto dead = std::remove_if(entries.begin(), entries.end(), [this](const std::unique_ptr<Entry>& e) {
      if (!e->ended || e->handle) return false;
      byId.erase(e->id);
      return true;
    });
    entries.erase(dead, entries.end());
  }

  bool Ready(Entry& e, Phase phase) {
    const detail::RoutineWait& w = e.handle.promise().wait;
    using detail::WaitKind;
    if (w.kind == WaitKind::EndOfFrame) return phase == Phase::EndOfFrame;
    if (phase != Phase::Routines) return false;
    switch (w.kind) {
      case WaitKind::Seconds: return Time::FrameTime() >= w.until;
      case WaitKind::UnscaledSeconds: return Time::UnscaledTime() >= w.until;
      // A wait begun in frame 10 is ready from frame 11, however often the phase runs in frame 10.
      case WaitKind::Frame: return Time::FrameCount() > w.frame;
      case WaitKind::Condition: return Time::FrameCount() > w.frame && (!w.condition || w.condition());
      case WaitKind::External: {
        const Awaitable* a = w.owned ? w.owned.get() : w.awaitable;
        return !a || a->IsDone();
      }
      case WaitKind::Child: {
        // A child starts after its parent and so stands later in the list. The parent is asked
        // first, and when the child ends in a routines phase the parent resumes in the next one.
        // An id that is no longer listed belongs to a child already erased.
        auto it = byId.find(w.child);
        return it == byId.end() || it->second->ended;
      }
      default: return true;
    }
  }

  void RunPhase(Phase phase) {
    ++busy;
    // A resume may add entries and reallocate the list, so the phase walks pointers to the
    // heap-held entries instead. Routines started meanwhile have already run to their first wait
    // and are not polled in this pass.
    std::vector<Entry*> snapshot;
    snapshot.reserve(entries.size());
    for (auto& e : entries)
      if (!e->ended && !e->running) snapshot.push_back(e.get());
    for (Entry* e : snapshot) {
      if (e->ended || e->running) continue;
      bool ready;
      try {
        ready = Ready(*e, phase);
      } catch (const std::exception& ex) {
        Log::Error(std::string("Exception in routine: ") + ex.what());
        StopEntry(*e);
        continue;
      }
      if (ready) Resume(*e);
    }
    --busy;
    Compact();
  }
};

Scheduler& S() {
  static Scheduler* s = new Scheduler;  // never destroyed: components left at exit still call it
  return *s;
}

}  // namespace

// Rethrows the current exception to learn its type. Returning normally takes the coroutine to its
// final suspension, so Resume finds it done and ends it like one that returned.
void detail::RoutinePromise::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in routine: ") + e.what());
  } catch (...) {
    Log::Error("Exception in routine: unknown exception");
  }
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
  h.promise().wait = std::move(wait);
}

bool detail::ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
  // The child runs to its first wait inside the parent's resume. If it is still running, its id
  // becomes the parent's wait, which is also how StopEntry reaches it.
  RoutineHandle c = Routines::Start(parent.promise().owner, std::move(child));
  if (!Routines::IsRunning(c)) return false;
  RoutineWait w;
  w.kind = WaitKind::Child;
  w.child = c.id;
  parent.promise().wait = std::move(w);
  return true;
}

namespace {
detail::WaitAwaiter MakeWait(detail::WaitKind kind) {
  detail::WaitAwaiter a;
  a.wait.kind = kind;
  a.wait.frame = Time::FrameCount();
  return a;
}
}  // namespace

detail::WaitAwaiter WaitSeconds(double seconds) {
  auto a = MakeWait(detail::WaitKind::Seconds);
  a.wait.until = Time::FrameTime() + seconds;
  return a;
}
detail::WaitAwaiter WaitUnscaledSeconds(double seconds) {
  auto a = MakeWait(detail::WaitKind::UnscaledSeconds);
  a.wait.until = Time::UnscaledTime() + seconds;
  return a;
}
detail::WaitAwaiter NextFrame() { return MakeWait(detail::WaitKind::Frame); }
detail::WaitAwaiter EndOfFrame() { return MakeWait(detail::WaitKind::EndOfFrame); }
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  auto a = MakeWait(detail::WaitKind::Condition);
  a.wait.condition = std::move(condition);
  return a;
}
detail::WaitAwaiter WaitFor(std::shared_ptr<Awaitable> awaitable) {
  auto a = MakeWait(detail::WaitKind::External);
  a.wait.owned = std::move(awaitable);
  return a;
}

RoutineHandle Routines::Start(std::uint64_t ownerId, Routine routine) {
  if (!routine) return {};
  Scheduler& s = S();
  auto entry = std::make_unique<Entry>();
  Entry* e = entry.get();
  e->id = ++s.nextId;
  e->owner = ownerId;
  e->handle = routine.Release();
  e->handle.promise().routineId = e->id;
  e->handle.promise().owner = ownerId;
  s.entries.push_back(std::move(entry));
  s.byId[e->id] = e;
  ++s.perOwner[ownerId];
  // Copied out first, because a routine that ends during this resume may have its entry erased
  // before Resume returns. The caller then gets a non-empty handle for which IsRunning is false.
  RoutineHandle handle{e->id};
  s.Resume(*e);
  return handle;
}

void Routines::Stop(RoutineHandle handle) {
  Scheduler& s = S();
  auto it = s.byId.find(handle.id);
  if (it == s.byId.end()) return;
  s.StopEntry(*it->second);
  s.Compact();
}

void Routines::StopOwner(std::uint64_t ownerId) {
  Scheduler& s = S();
  if (!s.perOwner.count(ownerId)) return;
  // Keeps Compact from freeing entries that the list below still points to when a stop runs
  // destructors that call back into the scheduler.
  ++s.busy;
  std::vector<Entry*> owned;
  for (auto& e : s.entries)
    if (e->owner == ownerId && !e->ended) owned.push_back(e.get());
  for (Entry* e : owned) s.StopEntry(*e);
  --s.busy;
  s.Compact();
}

bool Routines::IsRunning(RoutineHandle handle) {
  auto it = S().byId.find(handle.id);
  return it != S().byId.end() && !it->second->ended;
}

// The owner's count drops when a frame is destroyed, not when its entry is marked ended. A routine
// that has just stopped itself therefore still counts here, but not in Count.
bool Routines::HasRoutines(std::uint64_t ownerId) { return S().perOwner.count(ownerId) != 0; }

std::size_t Routines::Count() {
  std::size_t n = 0;
  for (auto& e : S().entries) n += e->ended ? 0 : 1;
  return n;
}

void Routines::RunPhase() { S().RunPhase(Phase::Routines); }
void Routines::RunEndOfFrame() { S().RunPhase(Phase::EndOfFrame); }

void detail::DemandRoutineFrames() {
  using detail::WaitKind;
  for (const auto& e : S().entries) {
    if (e->ended || e->running || !e->handle) continue;
    const detail::RoutineWait& w = e->handle.promise().wait;
    switch (w.kind) {
      case WaitKind::Seconds: FrameDemand::ByFrameTime(w.until); break;
      case WaitKind::UnscaledSeconds: FrameDemand::By(w.until); break;
      case WaitKind::Child: break;  // the child asks for its own
      // No other wait can need a frame sooner than the next one, so the scan ends here.
      default: FrameDemand::Next(); return;  // polled each frame, or resumed at once
    }
  }
}

void Routines::Reset() {
  Scheduler& s = S();
  ++s.busy;
  std::vector<Entry*> all;
  for (auto& e : s.entries) all.push_back(e.get());
  for (Entry* e : all) s.StopEntry(*e);
  --s.busy;
  s.Compact();
}

}  // namespace engine

namespace {
const engine::StaticState::Registrar kRegistered("routines", [] { engine::Routines::Reset(); });
}  // namespace
