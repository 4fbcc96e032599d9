#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <poll.h>

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "LinkFixture.h"

using namespace linktest;

namespace {
class MainThreadRunnerTest : public LinkTest {};
}  // namespace

TEST_F(MainThreadRunnerTest, CommandsFromAnotherThreadRunInOrderAtTheNextPass) {
  std::vector<char> ran;
  std::thread other([&] {
    for (char c : {'A', 'B', 'C'}) MainThreadRunner::AddCommand([&ran, c] { ran.push_back(c); });
  });
  other.join();
  EXPECT_TRUE(ran.empty());
  MainThreadRunner::RunPass();
  EXPECT_EQ(ran, (std::vector<char>{'A', 'B', 'C'}));
  MainThreadRunner::RunPass();  // nothing queued: nothing happens
  EXPECT_EQ(ran.size(), 3u);
}

// A window at rest sleeps on the wake descriptor: a robot report queued from the plug-in's thread
// wakes it, and a drained descriptor lets it sleep again.
TEST_F(MainThreadRunnerTest, CommandFromAnotherThreadWakesAWindowAtRest) {
  const int fd = engine::FrameDemand::WakeDescriptor();
  ASSERT_GE(fd, 0);
  engine::FrameDemand::Drain();
  auto readable = [fd] {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  };
  EXPECT_FALSE(readable());
  std::thread plugin([] { MainThreadRunner::AddCommand([] {}); });
  plugin.join();
  EXPECT_TRUE(readable());
  engine::FrameDemand::Drain();
  EXPECT_FALSE(readable());
  MainThreadRunner::RunPass();
}

TEST_F(MainThreadRunnerTest, MainThreadCommandQueuedDuringAPassRunsInThatPass) {
  std::vector<int> ran;
  MainThreadRunner::AddCommand([&] {
    ran.push_back(1);
    MainThreadRunner::AddCommand([&] { ran.push_back(3); });
  });
  MainThreadRunner::AddCommand([&] { ran.push_back(2); });
  MainThreadRunner::RunPass();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(MainThreadRunner::Pending(), 0u);
}

TEST_F(MainThreadRunnerTest, OtherThreadsCommandQueuedDuringAPassRunsInTheNext) {
  std::vector<int> ran;
  MainThreadRunner::AddCommand([&] {
    ran.push_back(1);
    std::thread([&] { MainThreadRunner::AddCommand([&] { ran.push_back(2); }); }).join();
  });
  MainThreadRunner::RunPass();
  EXPECT_EQ(ran, (std::vector<int>{1}));
  MainThreadRunner::RunPass();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadRunnerTest, FailingCommandEndsThePassAndTheRestRunNextInOrder) {
  engine::LogCapture log;
  std::vector<int> ran;
  MainThreadRunner::AddCommand([&] { ran.push_back(1); });
  MainThreadRunner::AddCommand([] { throw std::runtime_error("bad"); });
  MainThreadRunner::AddCommand([&] { ran.push_back(2); });
  MainThreadRunner::AddCommand([&] { ran.push_back(3); });
  MainThreadRunner::RunPass();
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_TRUE(log.Contains("Exception in MainThreadRunner: bad"));
  MainThreadRunner::AddCommand([&] { ran.push_back(4); });
  MainThreadRunner::RunPass();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

// A command that sends while the plug-in's thread is blocked queueing: with the commands run
// inside the lock this deadlocks (the plug-in holds its own lock and waits for the queue).
TEST_F(MainThreadRunnerTest, CommandThatWaitsForThePluginThreadDoesNotDeadlock) {
  std::mutex pluginLock;
  std::atomic<bool> queued{false};
  MainThreadRunner::AddCommand([&] {
    std::thread plugin([&] {
      std::lock_guard hold(pluginLock);
      MainThreadRunner::AddCommand([] {});
      queued = true;
    });
    plugin.join();  // the plug-in's callback must be able to queue while a pass runs
    std::lock_guard send(pluginLock);
  });
  MainThreadRunner::RunPass();
  EXPECT_TRUE(queued);
  EXPECT_EQ(MainThreadRunner::Pending(), 1u);
}
