#pragma once
// BandPool: a few threads that draw horizontal bands of one picture at the same time. The caller
// takes bands too and returns when every band is done; between pictures the threads sleep.
//
// Any thread may run bands, also from inside a band (a screen's pictures are made side by side,
// and a large one among them in bands of its own): the newest bands are taken first, since an
// older band waits for them.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandPool {
public:
  // `threads` helpers besides the calling thread (0: the caller does everything).
  explicit BandPool(int threads);
  ~BandPool();
  BandPool(const BandPool&) = delete;
  BandPool& operator=(const BandPool&) = delete;

  // Runs job(0) .. job(count − 1), each once, spread over the helpers and the calling thread.
  // The calling thread first does `meanwhile` (work only it may do), while the helpers start.
  void Run(int count, const std::function<void(int)>& job, const std::function<void()>& meanwhile = {});
  int threads() const { return static_cast<int>(threads_.size()); }

  // Pictures of this many pixels or more are worth making in bands.
  static constexpr long long kBandedPixels = 256 * 256;

  // The process's pool: up to five helpers, fewer on a machine with fewer cores.
  static BandPool& Shared();

private:
  struct Batch {
    const std::function<void(int)>* job;
    int next = 0, count = 0, running = 0;
  };
  void Work();
  // Runs the batch's next band; false when none is left to take (lock held by the caller).
  bool TakeOne(Batch& batch, std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  std::vector<Batch*> open_;  // batches with bands not yet taken, the newest last
  bool stop_ = false;
};

}  // namespace engine
