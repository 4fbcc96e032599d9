#include "engine/render/PictureLoader.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/FrameDemand.h"
#include "engine/core/StaticState.h"
#include "engine/scene/FrameLoop.h"

namespace engine {
namespace {

struct Job {
  PictureRequest request;
  PictureLoader::Done done;
  std::uint64_t generation = 0;
};
struct Result {
  std::optional<Bitmap> picture;
  PictureLoader::Done done;
  std::uint64_t generation = 0;
};

// Never destroyed: its thread may still be decoding while other statics end at exit.
struct Worker {
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<Job> jobs;
  std::deque<Result> results;
  int busy = 0;  // jobs taken and not yet in `results`
  std::uint64_t generation = 1;
  std::thread thread;

  Worker() : thread([this] { Run(); }) { thread.detach(); }

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return !jobs.empty(); });
        job = std::move(jobs.front());
        jobs.pop_front();
        ++busy;
      }
      // Callbacks only run on the main thread: here the picture is made, nothing else is touched.
      std::optional<Bitmap> picture = ImageCodec::Load(job.request.path, job.request.limits);
      if (picture) picture = ImageCodec::ScaledToFit(std::move(*picture), job.request.maxSide);
      {
        std::lock_guard lock(mutex);
        --busy;
        results.push_back({std::move(picture), std::move(job.done), job.generation});
      }
      idle.notify_all();
      FrameDemand::Wake();  // its callback runs in the next frame, at rest too
    }
  }
};

Worker& TheWorker() {
  static Worker* worker = new Worker;
  return *worker;
}

void HookIntoFrameLoop() {
  static Subscription hook = FrameLoop::AddHook(FramePhase::MainThreadQueue, [] { PictureLoader::Poll(); });
}

// Pictures asked for before a reset are dropped (their callbacks may point into the old scene).
const StaticState::Registrar kRegistered("render.pictures", [] {
  Worker& w = TheWorker();
  std::lock_guard lock(w.mutex);
  ++w.generation;
  w.jobs.clear();
  w.results.clear();
});

}  // namespace

void PictureLoader::Load(PictureRequest request, Done done) {
  HookIntoFrameLoop();
  Worker& w = TheWorker();
  {
    std::lock_guard lock(w.mutex);
    w.jobs.push_back({std::move(request), std::move(done), w.generation});
  }
  w.wake.notify_one();
}

void PictureLoader::Poll() {
  Worker& w = TheWorker();
  std::deque<Result> ready;
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(w.mutex);
    ready.swap(w.results);
    generation = w.generation;
  }
  for (Result& r : ready)
    if (r.generation == generation && r.done) r.done(std::move(r.picture));
}

bool PictureLoader::Finish(double maxSeconds) {
  Worker& w = TheWorker();
  bool finished = false;
  {
    std::unique_lock lock(w.mutex);
    finished = w.idle.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return w.jobs.empty() && w.busy == 0; });
  }
  Poll();
  return finished;
}

int PictureLoader::Pending() {
  Worker& w = TheWorker();
  std::lock_guard lock(w.mutex);
  return static_cast<int>(w.jobs.size() + w.results.size()) + w.busy;
}

}  // namespace engine
