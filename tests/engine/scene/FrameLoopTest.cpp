#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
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

}  // namespace
