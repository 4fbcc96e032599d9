#include "engine/core/OpeningThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

class Runner {
public:
  ~Runner() { Finish(); }
  void Finish() {
    std::thread thread;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      thread.swap(thread_);
    }
    wake_.notify_all();
    // The thread itself may end the process (exit handlers run on it then): it cannot wait for itself.
    if (thread.joinable() && thread.get_id() == std::this_thread::get_id()) thread.detach();
    if (thread.joinable()) thread.join();  // what is queued is done first
    std::lock_guard lock(mutex_);
    stop_ = false;  // a later post starts the thread again
  }
  void Start() {
    std::lock_guard lock(mutex_);
    StartLocked();
  }
  void Queue(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
    StartLocked();
    wake_.notify_all();
  }

private:
  void StartLocked() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !work_.empty(); });
      if (work_.empty()) return;  // stopped, nothing left
      std::function<void()> next = std::move(work_.front());
      work_.pop_front();
      lock.unlock();
      next();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> work_;
  std::thread thread_;
  bool stop_ = false;
};

Runner& TheRunner() {
  static Runner runner;
  return runner;
}

}  // namespace

void OpeningThread::Start() { TheRunner().Start(); }

void OpeningThread::Finish() { TheRunner().Finish(); }

void OpeningThread::Hold(std::shared_future<void> released, std::chrono::milliseconds longest) {
  Queue([released = std::move(released), longest] { released.wait_for(longest); });
}

void OpeningThread::Queue(std::function<void()> work) { TheRunner().Queue(std::move(work)); }

}  // namespace engine
