#include <gtest/gtest.h>

#include <cmath>

#include "UiTestKit.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

using testing::UiTest;

// A vertical list: viewport 200 × 200 at the screen centre, content 200 × 2000 anchored at its top.
class ScrollRectTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    scroll = VerticalList(2000, content);
    scroll->onValueChanged.AddListener([this](Vector2) { ++changes; });
    Step();
  }
  float y() const { return content->anchoredPosition().y; }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int changes = 0;
};

TEST_F(ScrollRectTest, InertiaDecaysByTheRatePerSecond) {
  content->SetAnchoredPosition({0, 500});
  scroll->SetVelocity({0, 1000});  // writable
  Step(32);                        // 0.5 s
  EXPECT_NEAR(scroll->velocity().y, 367.4f, 1.0f);
  Step(42);                        // about 1.16 s in all
  EXPECT_LT(scroll->velocity().y, 100);
  EXPECT_NEAR(y() - 500, 450, 15);
  EXPECT_GT(changes, 30);          // value-changed on every move
}

TEST_F(ScrollRectTest, ElasticEndSpringsBack) {
  content->SetAnchoredPosition({0, -100});  // pulled 100 past the top
  Step(19);                                 // about 0.3 s at smooth time 0.1
  EXPECT_GT(y(), -2.5f);
  EXPECT_LE(y(), 0);
  Step(64);
  // Below 1 unit/s the velocity is dropped each frame, so the last hundredth creeps in.
  EXPECT_NEAR(y(), 0, 0.01f);
  EXPECT_EQ(scroll->velocity().y, 0);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);
}

TEST_F(ScrollRectTest, APressStopsCoasting) {
  content->SetAnchoredPosition({0, 500});
  scroll->SetVelocity({0, 1000});
  Step(4);
  MouseDown({400, 300});
  EXPECT_EQ(scroll->velocity().y, 0);
  float held = y();
  Step(10);
  EXPECT_EQ(y(), held);
}

TEST_F(ScrollRectTest, DragPastTheEndShowsARubberBandThenSpringsBack) {
  MouseDown({400, 300});
  MouseMove({400, 290});  // threshold met: the drag begins here
  for (int i = 1; i <= 20; ++i) MouseMove({400, 290 - 10.0f * static_cast<float>(i)});
  // Dragged 200 (one view) down past the top: shows 0.355 of the view.
  EXPECT_NEAR(y(), -RubberDelta(200, 200), 0.01f);
  MouseUp({400, 90});
  EXPECT_FALSE(scroll->dragging());
  Step(64);
  EXPECT_NEAR(y(), 0, 0.02f);
}

TEST_F(ScrollRectTest, DisabledItNeitherMovesNorTakesDrags) {
  content->SetAnchoredPosition({0, 500});
  scroll->SetVelocity({0, 1000});
  scroll->SetEnabled(false);
  EXPECT_EQ(scroll->velocity().y, 0);
  Step(4);
  EXPECT_EQ(y(), 500);
  MouseDown({400, 300});
  for (int i = 1; i <= 5; ++i) MouseMove({400, 300 + 10.0f * static_cast<float>(i)});
  EXPECT_EQ(y(), 500);
}

}  // namespace
}  // namespace engine
