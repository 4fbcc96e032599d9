#include "link/FrameQueue.h"

#include <algorithm>
#include <cstring>

#include "link/MainThreadRunner.h"

std::uint8_t* FrameQueue::Store::Grow(std::size_t n) {
  if (size + n > bytes.size()) bytes.resize(std::max(bytes.size() * 2, size + n));
  std::uint8_t* at = bytes.data() + size;
  size += n;
  return at;
}

void FrameQueue::Batch::Add(std::uint8_t command, std::span<const std::uint8_t> body) {
  Store& store = queue_.incoming_;
  if (!any_) {
    any_ = true;
    headerAt_ = store.size;
    store.Grow(kBatchHeader);
  }
  std::uint8_t* at = store.Grow(2 + body.size());
  at[0] = command;
  at[1] = static_cast<std::uint8_t>(body.size());
  if (!body.empty()) std::memcpy(at + 2, body.data(), body.size());
}

FrameQueue::Batch::~Batch() {
  if (!any_) return;
  Store& store = queue_.incoming_;
  const auto frameBytes = static_cast<std::uint32_t>(store.size - headerAt_ - kBatchHeader);
  std::memcpy(store.bytes.data() + headerAt_, &frameBytes, sizeof frameBytes);
  // A lambda this small lives inside the command itself: queueing it allocates nothing.
  MainThreadRunner::AddCommand([queue = &queue_] { queue->Run(); });
}

void FrameQueue::Run() {
  if (readAt_ == taken_.size) {
    taken_.size = 0;
    readAt_ = 0;
    std::lock_guard lock(mutex_);
    std::swap(taken_, incoming_);  // both keep their memory for the frames to come
  }
  if (taken_.size == 0) return;  // a step whose batch an earlier step took, or that Clear dropped
  std::uint32_t frameBytes = 0;
  std::memcpy(&frameBytes, taken_.bytes.data() + readAt_, sizeof frameBytes);
  const std::size_t begin = readAt_ + kBatchHeader, end = begin + frameBytes;
  readAt_ = end;
  // Dispatch touches only incoming_ (a handler may queue a frame), never taken_.
  for (std::size_t at = begin; at < end;) {
    const std::uint8_t command = taken_.bytes[at];
    const std::size_t size = taken_.bytes[at + 1];
    const std::uint8_t* body = taken_.bytes.data() + at + 2;
    at += 2 + size;
    body_.assign(body, body + size);
    dispatch_(command, body_);
  }
}

void FrameQueue::Clear() {
  taken_.size = 0;
  readAt_ = 0;
  std::lock_guard lock(mutex_);
  incoming_.size = 0;
}
