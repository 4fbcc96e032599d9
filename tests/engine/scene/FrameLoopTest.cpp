#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/SceneFixture.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Time.h"
#include "engine/routine/Tween.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

class FrameOrder : public enginetest::SceneTest {};

TEST_F(FrameOrder, StepRunsThePhasesInOrder) {
  Journal log;
  std::vector<Subscription> hooks;
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::Physics, "physics"}, {FramePhase::Input, "input"},   {FramePhase::MainThreadQueue, "queue"},
      {FramePhase::Scalers, "scalers"}, {FramePhase::Layout, "layout"}, {FramePhase::Tweens, "tweens"},
      {FramePhase::Draw, "draw"},       {FramePhase::EndOfFrame, "eof"}};
  for (auto [phase, name] : phases) hooks.push_back(FrameLoop::AddHook(phase, [&log, n = name] { log.push_back(n); }));

  struct Victim : Component {
    Journal* log;
    explicit Victim(Journal* l) : log(l) {}
    void OnDestroy() override { log->push_back("destroy"); }
  };
  struct Probe : Component {
    Journal* log;
    GameObject* victim = nullptr;
    explicit Probe(Journal* l) : log(l) {}
    void Start() override { log->push_back("start"); }
    void Update() override {
      log->push_back("update");
      StartRoutine([](Journal* j) -> Routine {
        j->push_back("routine");
        co_await NextFrame();
        j->push_back("never");
      }(log));
      StartRoutine([](Journal* j) -> Routine {
        co_await EndOfFrame();
        j->push_back("end-of-frame routine");
      }(log));
      Tweens::Value({.duration = 0, .onComplete = [j = log] { j->push_back("tween done"); }}, 0, 1);
    }
    void LateUpdate() override {
      log->push_back("late");
      Destroy(victim);
    }
  };
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<Victim>(&log);
  GameObject::Create("probe")->AddComponent<Probe>(&log)->victim = victim;
  Scene::RegisterScreen("next", [&log] { log.push_back("build"); });
  Scene::LoadScreen("next");
  FrameLoop::Step(testsupport::kFrameSeconds);
  EXPECT_EQ(log, (Journal{"physics", "input", "queue", "scalers", "layout", "start", "update", "routine", "tweens",
                          "late", "scalers", "layout", "destroy", "scalers", "layout", "draw", "end-of-frame routine",
                          "eof", "build"}));
  EXPECT_EQ(Time::FrameCount(), 1);
  EXPECT_DOUBLE_EQ(Time::FrameTime(), testsupport::kFrameSeconds);
}

TEST_F(FrameOrder, HookEndsWithItsSubscription) {
  int calls = 0;
  {
    Subscription s = FrameLoop::AddHook(FramePhase::Draw, [&] { ++calls; });
    Frame();
  }
  Frame();
  EXPECT_EQ(calls, 1);
}

// The real-time loop on a clock the test moves: frames keep to their grid, a late frame does not
// shift the ones after it, and a wait woken by input runs its frame at once and starts the grid
// again from there.
TEST_F(FrameOrder, RealTimeFramesKeepTheirGridAndInputStartsItAgain) {
  struct Case {
    double work;    // seconds the frame takes
    bool woken;     // the wait after it ends early, 5 ms in, with input
  };
  const Case frames[] = {{0.002, false}, {0.002, false}, {0.002, true}, {0.002, false},
                         {0.002, false}, {0.025, false}, {0.002, false}, {0.002, false}};
  constexpr double kRate = 60, kFrame = 1 / kRate;
  const double t3 = 2 * kFrame + 0.002 + 0.005;  // the woken frame
  const double expected[] = {0, kFrame, 2 * kFrame, t3, t3 + kFrame, t3 + 2 * kFrame, t3 + 2 * kFrame + 0.025, t3 + 4 * kFrame};

  double now = 0;
  RealTime::SetSource([&now] { return now; });
  Time::SetTargetFrameRate(static_cast<int>(kRate));
  std::vector<double> starts;
  std::vector<double> waits;
  std::size_t frame = 0;
  FrameLoop::SetWait([&](double seconds) {
    waits.push_back(seconds);
    if (frames[frame - 1].woken) {
      now += 0.005;
      return true;
    }
    now += seconds;
    return false;
  });
  std::vector<Subscription> hooks;
  hooks.push_back(FrameLoop::AddHook(FramePhase::Physics, [&] { starts.push_back(now); }));
  hooks.push_back(FrameLoop::AddHook(FramePhase::EndOfFrame, [&] {
    now += frames[frame].work;
    if (++frame == std::size(frames)) FrameLoop::RequestStop();
  }));
  const std::int64_t ran = FrameLoop::RunRealTime(std::numeric_limits<double>::infinity());
  FrameLoop::SetWait(nullptr);
  RealTime::SetSource(nullptr);

  EXPECT_EQ(ran, static_cast<std::int64_t>(std::size(frames)));
  ASSERT_EQ(starts.size(), std::size(expected));
  for (std::size_t i = 0; i < starts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(starts[i], expected[i], 1e-9);
  }
  // The late frame's successor did not wait at all; every wait asked for less than a frame.
  EXPECT_EQ(waits.size(), std::size(frames) - 1);
  for (double w : waits) EXPECT_LE(w, kFrame + 1e-12);
}

// A window's loop sleeps after a frame until the earliest thing the scene asked for, and keeps to
// the frame rate while something moves. Headless runs keep to the rate always.
TEST_F(FrameOrder, AWindowAtRestSleepsUntilWhatItAskedFor) {
  constexpr double kFrame = 1.0 / 60;
  struct Holder : Component {};
  struct Case {
    const char* name;
    std::function<void(Holder*)> hold;  // puts what the case holds on the scene
    double restEnds;                    // when the first rest ends; 0: no rest, every wait a frame's
    bool rests = true;
  };
  constexpr double kLongestRest = 10;  // nothing asked for: the loop still looks in now and then
  const Case cases[] = {
      {"nothing asked", [](Holder*) {}, kLongestRest},
      {"a routine waiting 2 s", [](Holder* h) { h->StartRoutine([]() -> Routine { co_await WaitSeconds(2); }()); }, 2},
      {"a routine waiting 0.75 s at half speed",
       [](Holder* h) {
         Time::SetTimeScale(0.5f);
         h->StartRoutine([]() -> Routine { co_await WaitSeconds(0.75); }());
       },
       1.5},
      {"a routine polling a condition",
       [](Holder* h) { h->StartRoutine([]() -> Routine { co_await WaitUntil([] { return false; }); }()); }, 0},
      {"a tween of 5 s", [](Holder*) { Tweens::Value({.duration = 5}, 0, 1); }, 0},
      {"a destroy in 3 s", [](Holder*) { Destroy(GameObject::Create("gone"), 3); }, 3},
      {"nothing asked, headless", [](Holder*) {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene::Reset();
    double now = 0;
    RealTime::SetSource([&now] { return now; });
    std::vector<std::pair<double, double>> waits;  // frame start, wait
    double frameStart = 0;
    FrameLoop::SetWait([&](double seconds) {
      waits.emplace_back(frameStart, seconds);
      now += seconds;
      return false;
    });
    FrameDemand::SetRests(c.rests);
    c.hold(GameObject::Create("holder")->AddComponent<Holder>());
    int frames = 0;
    std::vector<Subscription> hooks;
    hooks.push_back(FrameLoop::AddHook(FramePhase::Physics, [&] { frameStart = now; }));
    hooks.push_back(FrameLoop::AddHook(FramePhase::EndOfFrame, [&] {
      if (++frames == 4) FrameLoop::RequestStop();
    }));
    FrameLoop::RunRealTime(std::numeric_limits<double>::infinity());
    FrameDemand::SetRests(false);
    FrameLoop::SetWait(nullptr);
    RealTime::SetSource(nullptr);

    ASSERT_EQ(waits.size(), 4u);  // the loop ends after the fourth frame's wait
    auto rest = std::find_if(waits.begin(), waits.end(), [&](const auto& w) { return w.second > kFrame + 1e-9; });
    if (c.restEnds == 0) {
      EXPECT_EQ(rest, waits.end());
    } else {
      ASSERT_NE(rest, waits.end());
      const double ends = rest->first + rest->second;
      EXPECT_NEAR(ends, c.restEnds == kLongestRest ? rest->first + kLongestRest : c.restEnds, 1e-6);
    }
  }
  Time::SetTimeScale(1);
}

}  // namespace
