#include "live/RemotePlugin.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "link/LinkFixture.h"
#include "live/LiveSession.h"
#include "support/FrameClock.h"

using namespace linktest;

namespace {

class RemotePluginTest : public LinkTest {
protected:
  // A sender on a live screen's root, whose first flush (all 28 entries) is behind it.
  RemotePlugin* Sender(float rate) {
    auto* root = engine::GameObject::Create("sender");
    outputs_ = &root->AddComponent<LiveSession>()->outputs();
    const std::size_t before = backend_.frames.size();
    outputs_->Send();
    backend_.frames.resize(before);
    auto* plugin = root->AddComponent<RemotePlugin>();
    plugin->rate = rate;
    return plugin;
  }
  // Runs `frames` frames of `dt` seconds with motor 0 changing every frame; returns the frame
  // numbers (from 0) that flushed.
  std::vector<int> Run(int frames, double dt) {
    std::vector<int> flushed;
    for (int f = 0; f < frames; ++f) {
      outputs_->SetMotor(0, f % 2 ? 10 : -10);
      std::size_t before = backend_.frames.size();
      engine::FrameLoop::Step(dt);
      if (backend_.frames.size() != before) flushed.push_back(f);
    }
    return flushed;
  }
  RemoteService* outputs_ = nullptr;
};

}  // namespace

TEST_F(RemotePluginTest, RateHoldsOverALongRun) {
  struct Case {
    double dt;
    float rate;
    int every;  // a flush every this many frames
  };
  // 1/64 s frames against 0.05 s: the fourth frame is the first one due; 16 per second: all are.
  const Case cases[] = {{testsupport::kFrameSeconds, 20, 4}, {1.0 / 16, 20, 1}, {testsupport::kFrameSeconds, 8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    engine::Scene::Reset();
    Sender(c.rate);
    std::vector<int> flushed = Run(640, c.dt);
    ASSERT_FALSE(flushed.empty());
    EXPECT_EQ(flushed.front(), 0);  // the screen's first frame always flushes
    for (std::size_t i = 1; i < flushed.size(); ++i) ASSERT_EQ(flushed[i] - flushed[i - 1], c.every) << i;
    EXPECT_EQ(flushed.size(), static_cast<std::size_t>(640 / c.every));
  }
  // One command per flush: the motor's latest value, nothing for untouched entries.
  for (const auto& f : backend_.frames) EXPECT_EQ(f[0], 0x50);
}

TEST_F(RemotePluginTest, EveryLiveScreenSendsOutputsOfItsOwn) {
  // What the child drove on one live screen is nothing to the next one: its first frame sends
  // every entry afresh, the motor stopped.
  Sender(20);
  outputs_->SetMotor(0, 50);
  engine::FrameLoop::Step(testsupport::kFrameSeconds);
  ASSERT_EQ(backend_.frames.size(), 1u);
  EXPECT_EQ(backend_.frames[0], (std::vector<std::uint8_t>{0x50, 2, 0, 50}));
  engine::Scene::Reset();
  auto* next = engine::GameObject::Create("next screen");
  const RemoteService& outputs = next->AddComponent<LiveSession>()->outputs();
  next->AddComponent<RemotePlugin>();
  EXPECT_EQ(outputs.motors[0], 0);
  backend_.frames.clear();
  engine::FrameLoop::Step(testsupport::kFrameSeconds);
  ASSERT_EQ(backend_.frames.size(), 28u);
  EXPECT_EQ(backend_.frames[0], (std::vector<std::uint8_t>{0x50, 2, 0, 0}));
}
