// Slow openings run on one thread of their own, in the order they were posted; their results come
// back through futures, and the process can wait for all of them before it ends.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/OpeningThread.h"

namespace engine {
namespace {

TEST(OpeningThread, RunsWhatIsPostedInOrderOnAThreadOfItsOwn) {
  OpeningThread::Start();
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::vector<std::future<int>> results;
  for (int i = 0; i < 20; ++i)
    results.push_back(OpeningThread::Post([&, i] {
      if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a slow first opening holds the rest back
      std::lock_guard lock(mutex);
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
      return i * i;
    }));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(results[static_cast<std::size_t>(i)].get(), i * i);
  std::lock_guard lock(mutex);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
  for (const auto& id : threads) {
    EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(id, threads.front());
  }
}

TEST(OpeningThread, FinishWaitsForEverythingPostedAndALaterPostStillRuns) {
  bool done = false;
  OpeningThread::Post([&done] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    done = true;
  });
  OpeningThread::Finish();
  EXPECT_TRUE(done);
  EXPECT_EQ(OpeningThread::Post([] { return std::string("again"); }).get(), "again");
  OpeningThread::Finish();
}

// Openings that can wait (the keyring, the web client) are held until the first picture is shown:
// what was posted before the hold still runs, the held work starts at the release, and a release
// that never comes holds it no longer than the longest wait.
TEST(OpeningThread, HeldWorkStartsAtItsReleaseOrAfterTheLongestWait) {
  std::promise<void> release;
  auto before = OpeningThread::Post([] { return 1; });
  OpeningThread::Hold(release.get_future().share(), std::chrono::minutes(10));
  auto held = OpeningThread::Post([] { return 2; });
  EXPECT_EQ(before.get(), 1);
  EXPECT_EQ(held.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  release.set_value();
  EXPECT_EQ(held.get(), 2);

  std::promise<void> never;
  OpeningThread::Hold(never.get_future().share(), std::chrono::milliseconds(20));
  auto late = OpeningThread::Post([] { return 3; });
  ASSERT_EQ(late.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(late.get(), 3);
  OpeningThread::Finish();
}

}  // namespace
}  // namespace engine
