#pragma once
// A clean scene and a stepped clock (1/64 s frames) for the widget tests.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/routine/Tween.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"

namespace uitest {

constexpr double kFrame = 1.0 / 64;

class SceneTest : public ::testing::Test {
protected:
  void SetUp() override { engine::Scene::Reset(); }
  void TearDown() override { engine::Scene::Reset(); }
  static void Frame(int n = 1) { engine::FrameLoop::Run(n, kFrame); }
  // Frames until `seconds` have passed (rounded up to whole frames).
  static void Seconds(double seconds) { Frame(static_cast<int>(seconds / kFrame + 0.999)); }
};

}  // namespace uitest
