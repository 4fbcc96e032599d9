// Zoom and scrolling of an editor's workspace through the toolkit's input: the pinch of two
// touches (as the desktop's two-finger stand-in makes them), the wheel, the animated zoom back to
// full size, and the one-finger scroll that a second finger ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiInput.h"
#include "support/LayoutStyle.h"
#include "ui/layout/DeviceScaler.h"
#include "ui/WidgetKit.h"
#include "ui/workspace/FakeScaler.h"
#include "ui/workspace/WorkspaceScaler.h"
#include "ui/workspace/WorkspaceScroller.h"

namespace {

using engine::UiInput;
using engine::Vector2;
using engine::Vector3;
using workspace::WorkspaceScaler;

TEST(WorkspaceZoom, TheScaleIsClampedToExactLimitsAndThePointUnderTheFingersStays) {
  struct Case {
    float s0, ratio, expected;
  };
  for (const Case& c : {Case{1, 0.8f, 0.8f}, Case{0.8f, 2, WorkspaceScaler::MinScale}, Case{0.6f, 0.5f, WorkspaceScaler::MaxScale},
                        Case{0.5f, 1.25f, 0.625f}}) {
    SCOPED_TRACE(c.s0);
    const Vector3 position{40, -30, 0};
    const Vector2 centre{120, 80};  // content units
    const auto step = WorkspaceScaler::Zoom(position, c.s0, centre, c.ratio);
    EXPECT_FLOAT_EQ(step.scale, c.expected);
    // Where the centre lands in the parent's units is the same before and after.
    EXPECT_NEAR(position.x + centre.x * c.s0, step.position.x + centre.x * step.scale, 1e-3);
    EXPECT_NEAR(position.y + centre.y * c.s0, step.position.y + centre.y * step.scale, 1e-3);
  }
  EXPECT_EQ(WorkspaceScaler::Zoom({}, 1, {}, 9).scale, 1.0f) << "exactly the limit, comparable with ==";
  EXPECT_EQ(WorkspaceScaler::Zoom({}, 0.5f, {}, 0.1f).scale, 0.5f);
}

class WorkspaceGestures : public uitest::WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    background = Box("Background", canvasObject, {0, 0}, {800, 600});
    content = Rect("Content", background->gameObject(), {0, 0}, {100, 100});
    scaler = background->gameObject()->AddComponent<WorkspaceScaler>(content->ref<engine::RectTransform>());
    scroller = background->gameObject()->AddComponent<workspace::WorkspaceScroller>(content->ref<engine::RectTransform>());
  }
  // The screen point of a content point.
  Vector2 Screen(Vector2 local) const {
    const Vector3 w = content->TransformPoint({local.x, local.y, 0});
    return {w.x, w.y};
  }
  void Finger(int id, int phase, Vector2 at) {
    if (phase == 0) UiInput::TouchDown(id, at);
    else if (phase == 1) UiInput::TouchMove(id, at);
    else UiInput::TouchUp(id, at);
    Step();
  }
  engine::RectTransform* background = nullptr;
  engine::RectTransform* content = nullptr;
  WorkspaceScaler* scaler = nullptr;
  workspace::WorkspaceScroller* scroller = nullptr;
};

TEST_F(WorkspaceGestures, PinchingInHalvesAtMostAndKeepsThePointBetweenTheFingers) {
  Finger(1, 0, {300, 300});
  Finger(2, 0, {500, 300});
  Finger(1, 1, {350, 300});  // the span 200 -> 150, about the midpoint 425
  EXPECT_NEAR(content->localScale().x, 0.75f, 1e-4);
  // Each step keeps the content point between the fingers where it is.
  const Vector3 under = content->InverseTransformPoint({400, 300, 0});
  Finger(2, 1, {450, 300});  // 150 -> 100, about the midpoint 400
  EXPECT_NEAR(content->localScale().x, 0.5f, 1e-4);
  const Vector2 after = Screen({under.x, under.y});
  EXPECT_NEAR(after.x, 400, 0.5);
  EXPECT_NEAR(after.y, 300, 0.5);
  Finger(2, 1, {420, 300});  // further in: held at the smallest scale
  EXPECT_EQ(content->localScale().x, WorkspaceScaler::MaxScale);
  Finger(2, 1, {800, 300});  // far out: held at full size
  EXPECT_EQ(content->localScale().x, WorkspaceScaler::MinScale);
}

TEST_F(WorkspaceGestures, FingersDownOnOneSpotGiveNoStep) {
  Finger(1, 0, {400, 300});
  Finger(2, 0, {400, 300});
  Finger(1, 1, {380, 300});
  EXPECT_TRUE(std::isfinite(content->localScale().x));
  EXPECT_EQ(content->localScale().x, 1.0f);
}

TEST_F(WorkspaceGestures, TheWheelZoomsAboutThePointerAndZoom100ComesBackIn02Seconds) {
  UiInput::MouseMove({250, 200});
  Step();
  const Vector3 before = content->InverseTransformPoint({250, 200, 0});
  UiInput::MouseWheel({0, -3});
  Step();
  const float s = std::pow(WorkspaceScaler::WheelFactor, -3.0f);
  EXPECT_NEAR(content->localScale().x, s, 1e-4);
  const Vector2 after = Screen({before.x, before.y});
  EXPECT_NEAR(after.x, 250, 1.0);
  EXPECT_NEAR(after.y, 200, 1.0);
  scaler->ScaleTo(1, {0, 0});
  Seconds(0.1);
  EXPECT_GT(content->localScale().x, s);
  EXPECT_LT(content->localScale().x, 1);
  Seconds(0.15);
  EXPECT_EQ(content->localScale().x, 1.0f);
}

TEST_F(WorkspaceGestures, OneFingerScrollsAndASecondFingerStopsItWithoutAJump) {
  engine::Destroy(scaler);  // the scroll alone (with both, the pinch takes over)
  Step();
  Finger(1, 0, {400, 300});
  Finger(1, 1, {450, 260});
  EXPECT_TRUE(scroller->dragging());
  EXPECT_NEAR(content->position().x - 400, 50, 1.0);
  EXPECT_NEAR(content->position().y - 300, -40, 1.0);
  const Vector3 at = content->position();
  Finger(2, 0, {600, 300});
  EXPECT_FALSE(scroller->dragging());
  Finger(1, 1, {470, 260});
  EXPECT_NEAR(content->position().x, at.x, 1.0) << "no scroll once two fingers are down";
}

TEST(FakeScaler, TheTargetMeasuresTheDesignHeightWhileTheRectangleKeepsItsSize) {
  struct Case {
    engine::Vector2 size;
    float design;
    float k;
  };
  for (const Case& c : {Case{{1920, 1080}, 1080, 1}, Case{{1920, 768}, 1536, 0.5f}, Case{{1000, 2000}, 1000, 2}}) {
    SCOPED_TRACE(c.design);
    const auto layout = workspace::FakeScaler::For(c.size, c.design);
    EXPECT_FLOAT_EQ(layout.k, c.k);
    // A target stretched over the rectangle then measures the design size, drawn k times that.
    const Vector2 target = c.size + layout.targetSizeDelta;
    EXPECT_FLOAT_EQ(target.y, c.design);
    EXPECT_FLOAT_EQ(target.x * layout.k, c.size.x);
  }
  EXPECT_EQ(workspace::FakeScaler::For({100, 0}, 1080).k, 1.0f) << "no height: nothing changes";
}

class FakeScalerScreen : public uitest::WidgetTest {};

TEST_F(FakeScalerScreen, OnALargeScreenTheContentIsLaidOutAtTheTabletHeight) {
  auto* frame = Box("Frame", canvasObject, {0, 0}, {800, 384});
  auto* target = Rect("Target", frame->gameObject(), {0, 0}, {0, 0});
  target->SetAnchors({0, 0}, {1, 1});
  target->SetSizeDelta({0, 0});
  frame->gameObject()->AddComponent<workspace::FakeScaler>(workspace::FakeScalerDef{.target = target->ref<engine::RectTransform>()});
  Step();
  EXPECT_FLOAT_EQ(target->rect().height, 1536);
  EXPECT_FLOAT_EQ(frame->localScale().x, 0.25f);
  EXPECT_NEAR(target->rect().width * frame->localScale().x, 800, 1e-3);
}

// A rectangle already at the small screen's design height: k = 1, the target keeps its size.
TEST_F(FakeScalerScreen, OnA1080UnitHighPhoneTheTargetIsLeftAsItIs) {
  testsupport::UseLayoutStyle(testsupport::kPhone);
  ASSERT_TRUE(DeviceScaler::SmallScreen());
  auto* frame = Box("Frame", canvasObject, {0, 0}, {1920, 1080});
  auto* target = Rect("Target", frame->gameObject(), {0, 0}, {0, 0});
  target->SetAnchors({0, 0}, {1, 1});
  target->SetSizeDelta({0, 0});
  frame->gameObject()->AddComponent<workspace::FakeScaler>(workspace::FakeScalerDef{.target = target->ref<engine::RectTransform>()});
  Step();
  EXPECT_FLOAT_EQ(frame->localScale().x, 1);
  EXPECT_FLOAT_EQ(frame->localScale().y, 1);
  EXPECT_EQ(target->sizeDelta(), Vector2(0, 0));
  EXPECT_FLOAT_EQ(target->rect().height, 1080);
  EXPECT_FLOAT_EQ(target->rect().width, 1920);
}

}  // namespace
