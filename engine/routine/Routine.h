#pragma once
// Routines: step-wise work written as C++20 coroutines, owned by a component.
//
//   engine::Routine Banner::Show() {
//     co_await engine::WaitSeconds(2);          // scaled seconds
//     co_await engine::NextFrame();
//     co_await engine::WaitUntil([this] { return ready_; });
//     co_await engine::EndOfFrame();            // after this frame's drawing
//     co_await request;                         // anything derived from engine::Awaitable
//     co_await Slide();                         // another routine: runs as a nested step, this one waits for it
//   }
//   RoutineHandle h = comp->StartRoutine(Show());
//
// Starting runs the routine synchronously up to its first wait, inside the start call. Resume points:
//   WaitSeconds(s)          first routines phase with frame time >= frame time at the wait + s
//   WaitUnscaledSeconds(s)  the same on the unscaled clock
//   NextFrame()             the next frame's routines phase
//   WaitUntil(condition)    the first routines phase, from the next frame, in which the condition holds
//   EndOfFrame()            after this frame's drawing (the frame's end-of-frame phase)
//   an Awaitable            the first routines phase after IsDone() turned true
// A routine ends when it returns, when stopped by handle or by its owner, when its owner's object (or an
// ancestor) is deactivated, or when its owner is destroyed; disabling the owner alone does not end it.
// An ended routine never resumes. An exception escaping a routine ends it with a log line.
//
// The scheduler knows owners only by id; engine::Component wraps it (StartRoutine, StopRoutine,
// StopAllRoutines) and the scene ends a component's routines on deactivation and destroy.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Anything a routine can wait for that finishes by itself (a web request, a file job):
// derive, implement IsDone(), and `co_await` the object. It must outlive the wait; to hand
// ownership to the routine, await WaitFor(std::shared_ptr<Awaitable>) instead.
class Awaitable {
public:
  virtual ~Awaitable() = default;
  // Polled once per routines phase on the main thread until it returns true.
  virtual bool IsDone() const = 0;
  auto operator co_await();
};

namespace detail {
enum class WaitKind { None, Seconds, UnscaledSeconds, Frame, Condition, EndOfFrame, External, Child };
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;               // Seconds, UnscaledSeconds
  std::int64_t frame = 0;         // frame count when the wait began (Frame, Condition)
  std::function<bool()> condition;
  const Awaitable* awaitable = nullptr;
  std::shared_ptr<Awaitable> owned;
  std::uint64_t child = 0;        // routine id of a nested routine
};
struct RoutinePromise;
}  // namespace detail

// The return type of a routine coroutine. Move-only; hand it to StartRoutine (or co_await it inside
// another routine). A Routine that is never started is destroyed without running.
class [[nodiscard]] Routine {
public:
  using promise_type = detail::RoutinePromise;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Scheduler only: takes the coroutine out of this wrapper.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine inside another runs it under the same owner; the outer one resumes in the
  // first routines phase after the inner one ended (at once if it ended synchronously).
  auto operator co_await() &&;

private:
  Handle handle_;
};

// Identifies a started routine; empty when the start failed. Stale handles are harmless.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
struct RoutinePromise {
  RoutineWait wait;
  std::uint64_t routineId = 0;
  std::uint64_t owner = 0;

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

// The awaiter behind every wait: records what the routine waits for and suspends it.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h);
  void await_resume() const noexcept {}
};

struct ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child; }
  // Starts the child under the parent's owner; false (no suspension) when it ended synchronously.
  bool await_suspend(std::coroutine_handle<RoutinePromise> parent);
  void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter WaitSeconds(double seconds);
detail::WaitAwaiter WaitUnscaledSeconds(double seconds);
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitFor(std::shared_ptr<Awaitable> awaitable);

inline auto Awaitable::operator co_await() {
  detail::WaitAwaiter a;
  a.wait.kind = detail::WaitKind::External;
  a.wait.awaitable = this;
  return a;
}
inline auto Routine::operator co_await() && { return detail::ChildAwaiter{std::move(*this)}; }

// The scheduler: one list of running routines, resumed by the frame loop.
class Routines {
public:
  // Starts `routine` for `ownerId` and runs it up to its first wait. An empty Routine gives an empty handle.
  static RoutineHandle Start(std::uint64_t ownerId, Routine routine);
  // Ends the routine (and any routine it is awaiting); it never resumes. Safe from inside the routine.
  static void Stop(RoutineHandle handle);
  // Ends every routine of the owner.
  static void StopOwner(std::uint64_t ownerId);
  static bool IsRunning(RoutineHandle handle);
  static bool HasRoutines(std::uint64_t ownerId);
  static std::size_t Count();

  // Frame loop only: the routines phase (step 7) and the end-of-frame phase (step 14).
  static void RunPhase();
  static void RunEndOfFrame();
  // Ends every routine without running it further (tests, scene reset).
  static void Reset();
};

}  // namespace engine
