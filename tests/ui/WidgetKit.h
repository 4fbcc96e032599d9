#pragma once
// Headless screens for the widget tests: the toolkit's 800 x 600 test canvas (centre at pixel
// 400, 300), the shared frame clock and a synthetic mouse, plus small builders.
#include <string>

#include "engine/ui/UiTestKit.h"

namespace uitest {

class WidgetTest : public engine::testing::UiTest {
protected:
  // A rectangle with an image, so that it catches pointer hits.
  engine::RectTransform* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 at, engine::Vector2 size) {
    return engine::RectOf(UiTest::Box(name, parent, at, size));
  }
  static void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
    MouseDown(from);
    for (int i = 1; i <= steps; ++i) MouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  }
  // At least `s`: the fewest whole frames that cover it.
  static void Seconds(double s) { Step(testsupport::FrameClock::FramesCovering(s)); }
};

}  // namespace uitest
