#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

using engine::Event;
using engine::LogCapture;
using engine::Subscription;

TEST(Event, HandlersRunInSubscriptionOrder) {
  Event<int> ev;
  std::vector<int> seen;
  Subscription a = ev.Subscribe([&](int v) { seen.push_back(v * 1); });
  Subscription b = ev.Subscribe([&](int v) { seen.push_back(v * 10); });
  ev.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(Event, HandlerRemovedDuringRaiseIsSkipped) {
  Event<> ev;
  int second = 0;
  Subscription b;
  Subscription a = ev.Subscribe([&] { b.Reset(); });
  b = ev.Subscribe([&] { ++second; });
  ev.Raise();
  EXPECT_EQ(second, 0);
  EXPECT_EQ(ev.SubscriberCount(), 1u);
}

TEST(Event, HandlerAddedDuringRaiseRunsNextTime) {
  Event<> ev;
  int late = 0;
  Subscription added;
  Subscription a = ev.Subscribe([&] {
    if (!added.Active()) added = ev.Subscribe([&] { ++late; });
  });
  ev.Raise();
  EXPECT_EQ(late, 0);
  ev.Raise();
  EXPECT_EQ(late, 1);
}

TEST(Event, ThrowingHandlerIsLoggedAndOthersRun) {
  LogCapture log;
  Event<> ev;
  int ran = 0;
  Subscription a = ev.Subscribe([] { throw std::runtime_error("boom"); });
  Subscription b = ev.Subscribe([&] { ++ran; });
  ev.Raise();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log.Contains("Exception in SafeInvoke: boom"));
}

TEST(Event, SubscriptionEndsWithItsTokenAndOutlivesTheEvent) {
  Subscription keep;
  {
    Event<> ev;
    int n = 0;
    {
      Subscription s = ev.Subscribe([&] { ++n; });
      ev.Raise();
    }
    ev.Raise();
    EXPECT_EQ(n, 1);
    keep = ev.Subscribe([] {});
  }
  keep.Reset();  // the event is gone: resetting must be harmless
  EXPECT_FALSE(keep.Active());
}

TEST(Event, SubscribeFromAnotherThreadWhileRaising) {
  Event<> ev;
  std::atomic<int> calls{0};
  std::vector<Subscription> subs;
  std::mutex m;
  std::thread t([&] {
    for (int i = 0; i < 200; ++i) {
      auto s = ev.Subscribe([&] { ++calls; });
      std::lock_guard lock(m);
      subs.push_back(std::move(s));
    }
  });
  for (int i = 0; i < 200; ++i) ev.Raise();
  t.join();
  calls = 0;
  ev.Raise();
  EXPECT_EQ(calls.load(), 200);
}
