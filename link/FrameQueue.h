#pragma once
// FrameQueue: received frames waiting for their dispatch on the main thread (internal to the
// frame layer of ZukiInterface).
//
// Frames are stored back to back in one byte store that is reused from frame to frame, so a frame
// costs no allocation of its own. The frames of one delivery form a batch, and each batch queues one
// step on MainThreadRunner that dispatches the oldest waiting batch: frames are dispatched in the
// order they arrived, and among the other steps queued there (a connection change reported between
// two deliveries runs between them). Clearing the runner clears the batches with it, so there is
// never a batch without a step to dispatch it.
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

class FrameQueue {
public:
  using Bytes = std::vector<std::uint8_t>;
  // Called on the main thread for each frame; `body` is valid for the call only.
  using DispatchFn = void (*)(std::uint8_t command, const Bytes& body);

  explicit FrameQueue(DispatchFn dispatch) : dispatch_(dispatch) {}

  // The frames added while it lives form one batch; its end queues the batch's step (when it has
  // frames). Holds the queue's lock throughout, which also keeps the steps of two sources in
  // the order of their batches.
  class Batch {
  public:
    explicit Batch(FrameQueue& queue) : queue_(queue), lock_(queue.mutex_) {}
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    void Add(std::uint8_t command, std::span<const std::uint8_t> body);

  private:
    FrameQueue& queue_;
    std::lock_guard<std::mutex> lock_;
    bool any_ = false;          // false until the first frame
    std::size_t headerAt_ = 0;  // where the batch's header sits in the store
  };

  // Drops every waiting batch; MainThreadRunner's clear hook, as the batches' steps go with its queue.
  void Clear();

private:
  // Bytes with a size of their own, so appending never zero-fills and clearing keeps the memory.
  struct Store {
    Bytes bytes;
    std::size_t size = 0;
    std::uint8_t* Grow(std::size_t n);
  };
  // A batch in the store: [frame bytes: 4 bytes], then [command][body size][body] per frame.
  static constexpr std::size_t kBatchHeader = sizeof(std::uint32_t);

  // A batch's step (main thread): dispatches the oldest waiting batch. That is the step's own batch
  // unless one from another thread arrived first and its step is still queued behind; either way
  // frames go out in arrival order, one batch per step.
  void Run();

  DispatchFn dispatch_;
  std::mutex mutex_;
  Store incoming_;  // guarded by mutex_
  // Main thread only: the batches taken over from incoming_, the read position in them, the body
  // handed to the dispatch.
  Store taken_;
  std::size_t readAt_ = 0;
  Bytes body_;
};
