#include "engine/render/BandPool.h"

#include <algorithm>
#include <memory>

namespace engine {

BandPool::BandPool(int threads) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

BandPool::~BandPool() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

BandPool& BandPool::Shared() {
  static BandPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 3));
  return pool;
}

bool BandPool::TakeOne() {
  if (!job_ || next_ >= count_) return false;
  int band = next_++;
  ++running_;
  const std::function<void(int)>* job = job_;
  mutex_.unlock();
  (*job)(band);
  mutex_.lock();
  if (--running_ == 0 && next_ >= count_) done_.notify_all();
  return true;
}

void BandPool::Work() {
  std::unique_lock lock(mutex_);
  std::uint64_t seen = generation_;
  while (true) {
    wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
    if (stop_) return;
    seen = generation_;
    while (TakeOne()) {
    }
  }
}

void BandPool::Run(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (threads_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  std::unique_lock lock(mutex_);
  job_ = &job;
  next_ = 0;
  count_ = count;
  ++generation_;
  wake_.notify_all();
  while (TakeOne()) {
  }
  done_.wait(lock, [&] { return running_ == 0 && next_ >= count_; });
  job_ = nullptr;
}

}  // namespace engine
