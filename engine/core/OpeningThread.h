#pragma once
// OpeningThread: one thread of its own for slow openings (libraries opened late, the keyring's
// connection), done in the order they were posted.
//
// While a library is being opened, every thread start in the process waits for it (the loader
// holds the lock a new thread's storage needs). Openings posted here keep the main thread's own
// thread starts and library openings from waiting behind each other: start it before the first.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace engine {

class OpeningThread {
public:
  // Starts the thread, if it is not running yet.
  static void Start();
  // Waits until everything posted is done (before the process ends: an opening is not cut off).
  static void Finish();
  // Work posted from now on starts once `released` is set, or at the latest after `longest` (so a
  // wait on such work before the release ends). What was posted before runs as usual.
  static void Hold(std::shared_future<void> released, std::chrono::milliseconds longest);
  // Runs `work` on the thread after what was posted before it; the future gives its result.
  template <class Work>
  static std::future<std::invoke_result_t<Work>> Post(Work work) {
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
    auto result = task->get_future();
    Queue([task] { (*task)(); });
    return result;
  }

private:
  static void Queue(std::function<void()> work);
};

}  // namespace engine
