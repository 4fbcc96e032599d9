#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

// A view left at rest for a while still answers whatever changes afterwards, be it a pose, a size,
// its own settings or a push.
TEST_F(ScrollRectTest, AViewAtRestAnswersWhatChangesLater) {
  struct Case {
    const char* what;
    std::function<void()> change;
    float expected;  // the content's y once settled again
  };
  const Case cases[] = {
      {"pulled past the top", [this] { content->SetAnchoredPosition({0, -100}); }, 0},
      {"scrolled to the end, then the content shrinks", [this] {
         content->SetAnchoredPosition({0, 1800});
         Step(30);
         content->SetSizeDelta({content->sizeDelta().x, 1000});
       }, 800},
      {"left past the top unrestricted, then clamped", [this] {
         scroll->movementType = ScrollRect::MovementType::Unrestricted;
         content->SetAnchoredPosition({0, -100});
         Step(30);
         EXPECT_EQ(y(), -100);
         scroll->movementType = ScrollRect::MovementType::Clamped;
       }, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    scroll->movementType = ScrollRect::MovementType::Elastic;
    content->SetSizeDelta({content->sizeDelta().x, 2000});
    content->SetAnchoredPosition({0, 0});
    Step(120);
    k.change();
    Step(120);
    EXPECT_NEAR(y(), k.expected, 0.05f);
  }
  // A push at rest coasts.
  Step(60);
  const float before = y();
  scroll->SetVelocity({0, 1000});
  Step(30);
  EXPECT_GT(y(), before + 200);
}

}  // namespace
}  // namespace engine
