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

// Dropping handlers in different orders, with raises in between: the rest still run once each, in
// the order they came, and the count follows (the list compacts itself as handlers go).
TEST(Event, DroppedHandlersLeaveTheRestInOrder) {
  const struct {
    const char* name;
    int stride;  // drop every stride-th handler per round
  } cases[] = {{"every other", 2}, {"every third", 3}, {"all", 1}, {"every seventh", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Event<> ev;
    std::vector<int> seen;
    std::vector<Subscription> subs;
    for (int i = 0; i < 100; ++i) subs.push_back(ev.Subscribe([&seen, i] { seen.push_back(i); }));
    std::vector<int> alive(100);
    for (int i = 0; i < 100; ++i) alive[static_cast<std::size_t>(i)] = i;
    for (int round = 0; round < 3 && !alive.empty(); ++round) {
      std::vector<int> kept;
      for (std::size_t k = 0; k < alive.size(); ++k) {
        if (k % static_cast<std::size_t>(c.stride) == 0)
          subs[static_cast<std::size_t>(alive[k])].Reset();
        else
          kept.push_back(alive[k]);
      }
      alive = kept;
      seen.clear();
      ev.Raise();
      EXPECT_EQ(seen, alive);
      EXPECT_EQ(ev.SubscriberCount(), alive.size());
    }
    // A handler added after the drops runs last.
    Subscription late = ev.Subscribe([&seen] { seen.push_back(1000); });
    seen.clear();
    ev.Raise();
    alive.push_back(1000);
    EXPECT_EQ(seen, alive);
  }
}

// A handler that drops many others (and itself) and adds one while the event runs: the dropped
// ones are skipped at once, the added one waits for the next raise, and nothing runs twice.
TEST(Event, ChangesDuringRaiseApplyOnce) {
  Event<> ev;
  std::vector<int> seen;
  std::vector<Subscription> subs;
  Subscription added;
  subs.push_back(ev.Subscribe([&] {
    seen.push_back(0);
    for (std::size_t i = 0; i < subs.size(); i += 2) subs[i].Reset();
    if (!added.Active()) added = ev.Subscribe([&] { seen.push_back(99); });
  }));
  for (int i = 1; i < 10; ++i) subs.push_back(ev.Subscribe([&seen, i] { seen.push_back(i); }));
  ev.Raise();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 3, 5, 7, 9}));
  seen.clear();
  ev.Raise();
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 5, 7, 9, 99}));
  EXPECT_EQ(ev.SubscriberCount(), 6u);
}
