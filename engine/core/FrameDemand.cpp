#include "engine/core/FrameDemand.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();
double due = kNone;  // main thread
bool resting = false;  // main thread
std::vector<int> watched;  // main thread

std::atomic<int> wakeFd{-1};
// Set by the first Wake after a drain: later ones until the next drain write nothing.
std::atomic<bool> woken{false};

}  // namespace

void FrameDemand::Next() { due = -kNone; }

void FrameDemand::By(double unscaledTime) {
  if (unscaledTime == unscaledTime) due = std::min(due, unscaledTime);  // NaN asks for nothing
}

void FrameDemand::In(double unscaledSeconds) { By(Time::UnscaledTime() + std::max(0.0, unscaledSeconds)); }

void FrameDemand::ByFrameTime(double frameTime) {
  const double scale = Time::TimeScale();
  if (!(scale > 0)) return;
  In((frameTime - Time::FrameTime()) / scale);
}

double FrameDemand::Due() { return due; }

void FrameDemand::BeginFrame() {
  due = kNone;
  watched.clear();
}

void FrameDemand::WhenReadable(int fd) {
  if (fd >= 0) watched.push_back(fd);
}

const std::vector<int>& FrameDemand::readable() { return watched; }

void FrameDemand::SetRests(bool rests) { resting = rests; }

bool FrameDemand::rests() { return resting; }

void FrameDemand::Wake() {
  const int fd = wakeFd.load(std::memory_order_acquire);
  if (fd < 0 || woken.exchange(true, std::memory_order_acq_rel)) return;
  const std::uint64_t one = 1;
  // A full counter still reads ready: nothing is lost when the write fails.
  [[maybe_unused]] ssize_t n = write(fd, &one, sizeof one);
}

int FrameDemand::WakeDescriptor() {
  int fd = wakeFd.load(std::memory_order_acquire);
  if (fd >= 0) return fd;
  fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (fd < 0) {
    Log::Warning("Frames cannot be woken from other threads: no event descriptor");
    return -1;
  }
  wakeFd.store(fd, std::memory_order_release);
  return fd;
}

void FrameDemand::Drain() {
  const int fd = wakeFd.load(std::memory_order_acquire);
  if (fd < 0) return;
  // Cleared before the read: a wake in between either lands in the counter (read now or by the
  // next wait, one spare frame) or finds the flag clear and writes again.
  woken.store(false, std::memory_order_release);
  std::uint64_t count = 0;
  [[maybe_unused]] ssize_t n = read(fd, &count, sizeof count);
}

}  // namespace engine
