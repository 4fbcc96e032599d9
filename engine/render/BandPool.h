#pragma once
// BandPool: a few threads that draw horizontal bands of one picture at the same time. The caller
// takes bands too and returns when every band is done; between pictures the threads sleep.
#include <condition_variable>
#include <cstdint>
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
  // One Run at a time (the main thread's drawing).
  void Run(int count, const std::function<void(int)>& job);
  int threads() const { return static_cast<int>(threads_.size()); }

  // The process's pool: up to three helpers, fewer on a machine with fewer cores.
  static BandPool& Shared();

private:
  void Work();
  bool TakeOne();  // runs one pending band; false when none is left (lock held by the caller)

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* job_ = nullptr;
  int next_ = 0, count_ = 0, running_ = 0;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
};

}  // namespace engine
