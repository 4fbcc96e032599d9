#include "engine/render/BandPool.h"

#include <algorithm>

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
  static BandPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 5));
  return pool;
}

bool BandPool::TakeOne(Batch& batch, std::unique_lock<std::mutex>& lock) {
  if (batch.next >= batch.count) return false;
  const int band = batch.next++;
  if (batch.next >= batch.count) open_.erase(std::find(open_.begin(), open_.end(), &batch));
  ++batch.running;
  lock.unlock();
  (*batch.job)(band);
  lock.lock();
  // The batch may be gone once its caller sees it done: nothing of it is touched after this.
  if (--batch.running == 0 && batch.next >= batch.count) done_.notify_all();
  return true;
}

void BandPool::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    // A helper that starts after bands were handed out still finds them here.
    wake_.wait(lock, [&] { return stop_ || !open_.empty(); });
    if (stop_) return;
    TakeOne(*open_.back(), lock);
  }
}

void BandPool::Run(int count, const std::function<void(int)>& job, const std::function<void()>& meanwhile) {
  if (count <= 0 || threads_.empty() || (count == 1 && !meanwhile)) {
    if (meanwhile) meanwhile();
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  Batch batch{&job, 0, count, 0};
  std::unique_lock lock(mutex_);
  open_.push_back(&batch);
  // Only as many helpers as there are bands for them: a region of two bands wakes one, not all.
  if (const int wanted = meanwhile ? count : count - 1; wanted >= threads()) wake_.notify_all();
  else for (int i = 0; i < wanted; ++i) wake_.notify_one();
  if (meanwhile) {
    lock.unlock();
    meanwhile();
    lock.lock();
  }
  while (TakeOne(batch, lock)) {
  }
  done_.wait(lock, [&] { return batch.running == 0 && batch.next >= batch.count; });
}

}  // namespace engine
