// The band pool spreads one picture's bands over its helpers and the caller, from its very first
// picture on: a helper still starting when the first bands are handed out takes its share.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "engine/render/BandPool.h"

namespace engine {
namespace {

// Runs `bands` bands that each wait (up to a second) until all of them have begun: they finish
// early only when as many threads as bands take them at once. Returns the threads that drew.
std::set<std::thread::id> RunTogether(BandPool& pool, int bands, bool& allTogether) {
  std::atomic<int> begun{0};
  std::mutex mutex;
  std::set<std::thread::id> drew;
  allTogether = true;
  pool.Run(bands, [&](int) {
    ++begun;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (begun.load() < bands && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    std::lock_guard lock(mutex);
    if (begun.load() < bands) allTogether = false;
    drew.insert(std::this_thread::get_id());
  });
  return drew;
}

TEST(BandPool, TheFirstPictureJustAfterTheHelpersStartIsSharedByAll) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    SCOPED_TRACE(attempt);
    BandPool pool(3);  // its first bands are handed out while its helpers are still starting
    bool together = false;
    EXPECT_EQ(RunTogether(pool, 4, together).size(), 4u);
    EXPECT_TRUE(together);
  }
}

TEST(BandPool, EveryBandRunsOnceOverManyPictures) {
  BandPool pool(3);
  for (int bands : {1, 2, 3, 4, 7, 64}) {
    SCOPED_TRACE(bands);
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(bands));
    pool.Run(bands, [&](int band) { ++runs[static_cast<std::size_t>(band)]; });
    for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
  }
  bool together = false;
  EXPECT_EQ(RunTogether(pool, 4, together).size(), 4u);  // the helpers are still there afterwards
  EXPECT_TRUE(together);
}

// A screen's pictures are made side by side and a large one among them in bands of its own; two
// threads may also draw at once.
TEST(BandPool, BandsRunFromInsideBandsAndFromSeveralThreads) {
  BandPool pool(3);
  for (int outer : {2, 4, 9}) {
    SCOPED_TRACE(outer);
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(outer * 8));
    pool.Run(outer, [&](int i) {
      pool.Run(8, [&, i](int band) { ++runs[static_cast<std::size_t>(i * 8 + band)]; });
    });
    for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
  }
  std::vector<std::atomic<int>> runs(2 * 500);
  auto draw = [&](int from) {
    for (int picture = 0; picture < 100; ++picture) pool.Run(5, [&, from, picture](int band) { ++runs[static_cast<std::size_t>(from + picture * 5 + band)]; });
  };
  {
    std::jthread other(draw, 500);
    draw(0);
  }
  for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
}

TEST(BandPool, WithoutHelpersTheCallerDrawsEveryBand) {
  BandPool pool(0);
  std::set<std::thread::id> drew;
  int runs = 0;
  pool.Run(5, [&](int) {
    drew.insert(std::this_thread::get_id());
    ++runs;
  });
  EXPECT_EQ(runs, 5);
  EXPECT_EQ(drew, std::set<std::thread::id>{std::this_thread::get_id()});
}

}  // namespace
}  // namespace engine
