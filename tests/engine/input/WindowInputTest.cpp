// Window events to the toolkit's pointers: the one y flip, the mouse and touches as separate
// pointers, the simulated second finger, keys and text.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/WindowInput.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiTestKit.h"

namespace engine {
namespace {

using testing::UiTest;

// Notes every press it gets: pointer id and position.
struct PressLog : Component, IPointerDownHandler, IPointerUpHandler {
  std::vector<std::pair<int, Vector2>> downs, ups;
  void OnPointerDown(PointerEventData& e) override { downs.emplace_back(e.pointerId, e.position); }
  void OnPointerUp(PointerEventData& e) override { ups.emplace_back(e.pointerId, e.position); }
};

class WindowInputTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    WindowInput::SetScreenSize(800, 600);
    target = Box("Target", canvasObject, {0, 0}, {800, 600})->AddComponent<PressLog>();
  }
  PressLog* target = nullptr;
};

TEST_F(WindowInputTest, FlipsRowsFromTheTopToYFromTheBottom) {
  struct Case {
    Vector2 topLeft, expected;
  };
  for (const Case& c : {Case{{0, 0}, {0, 599}}, Case{{10, 599}, {10, 0}}, Case{{400, 100}, {400, 499}}}) {
    SCOPED_TRACE(c.topLeft.y);
    EXPECT_EQ(WindowInput::FromTopLeft(c.topLeft), c.expected);
  }
  WindowInput::MouseButton(0, true, {100, 50});
  Step();
  WindowInput::MouseButton(0, false, {100, 50});
  Step();
  ASSERT_EQ(target->downs.size(), 1u);
  EXPECT_EQ(target->downs[0].first, PointerEventData::kMouseLeft);
  EXPECT_EQ(target->downs[0].second, (Vector2{100, 549}));
}

TEST_F(WindowInputTest, MouseAndTouchesAreSeparatePointers) {
  WindowInput::MouseButton(0, true, {100, 100});
  WindowInput::Finger(7, WindowInput::kDown, {0.5f, 0.25f});
  WindowInput::Finger(9, WindowInput::kDown, {0.25f, 0.5f});
  Step();
  ASSERT_EQ(target->downs.size(), 3u);
  // Touches first (ids from 0 in press order), then the mouse.
  EXPECT_EQ(target->downs[0], std::make_pair(0, Vector2{400, 449}));
  EXPECT_EQ(target->downs[1], std::make_pair(1, Vector2{200, 299}));
  EXPECT_EQ(target->downs[2], std::make_pair(PointerEventData::kMouseLeft, Vector2{100, 499}));
  WindowInput::Finger(7, WindowInput::kUp, {0.5f, 0.25f});
  Step();
  ASSERT_EQ(target->ups.size(), 1u);
  EXPECT_EQ(target->ups[0].first, 0);
  EXPECT_TRUE(UiInput::PrimaryHeld()) << "the mouse button is still down";
}

TEST_F(WindowInputTest, CtrlWithTheMouseMakesTwoMirroredFingers) {
  const float half = WindowInput::kPinchSpan / 2;
  WindowInput::MouseButton(0, true, {400, 300}, {.ctrl = true});
  Step();
  ASSERT_EQ(UiInput::touches().size(), 2u);
  EXPECT_EQ(UiInput::touches()[0].position, (Vector2{400, 299}));
  EXPECT_EQ(UiInput::touches()[1].position, (Vector2{400 - 2 * half, 299}));
  EXPECT_TRUE(target->downs.size() == 2 && target->downs[0].first == 0 && target->downs[1].first == 1) << "no mouse press";

  // Pinch: the second finger mirrors the first about the point between them.
  WindowInput::MouseMoved({450, 300}, {.ctrl = true});
  Step();
  EXPECT_EQ(UiInput::touches()[1].position, (Vector2{400 - 2 * half - 50, 299}));
  // Pan with Shift: both move together.
  WindowInput::MouseMoved({450, 280}, {.ctrl = true, .shift = true});
  Step();
  EXPECT_EQ(UiInput::touches()[0].delta, (Vector2{0, 20}));
  EXPECT_EQ(UiInput::touches()[1].delta, (Vector2{0, 20}));

  WindowInput::MouseButton(0, false, {450, 280});
  Step();
  EXPECT_EQ(target->ups.size(), 2u);
  EXPECT_FALSE(WindowInput::pinching());
  Step();
  EXPECT_TRUE(UiInput::touches().empty());
}

// Fingers never pass through each other: a mouse moved past the point between them closes the pair
// to its closest and holds it there (one pinch never closes and then spreads), and a twist still
// turns them. The mouse presses at (400, 300); the pair's centre is 60 to its left.
TEST_F(WindowInputTest, TheSimulatedFingersMeetButNeverCross) {
  struct Case {
    const char* name;
    std::vector<Vector2> moves;  // window pixels from the top left
    float span;
  };
  const Case cases[] = {
      {"closed halfway", {{370, 300}}, 60},
      {"closed past the centre", {{370, 300}, {340, 300}, {250, 300}}, WindowInput::kClosestSpan},
      {"closed past the centre and spread out again", {{250, 300}, {450, 300}}, 220},
      {"twisted a quarter turn, then closed past the centre", {{382, 258}, {340, 240}, {340, 280}, {340, 340}}, WindowInput::kClosestSpan},
      {"twisted a quarter turn and closed a little", {{382, 258}, {340, 240}, {340, 270}}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowInput::MouseButton(0, true, {400, 300}, {.ctrl = true});
    Step();
    for (const Vector2 m : c.moves) {
      WindowInput::MouseMoved(m, {.ctrl = true});
      Step();
      ASSERT_EQ(UiInput::touches().size(), 2u);
      const Vector2 a = UiInput::touches()[0].position, b = UiInput::touches()[1].position;
      EXPECT_NEAR(((a + b) / 2 - Vector2{340, 299}).Magnitude(), 0, 1e-3) << "the pair keeps its centre";
      EXPECT_GE((a - b).Magnitude(), WindowInput::kClosestSpan - 1e-3) << "never closer than fingers come";
    }
    EXPECT_NEAR((UiInput::touches()[0].position - UiInput::touches()[1].position).Magnitude(), c.span, 1e-3);
    WindowInput::MouseButton(0, false, c.moves.back());
    Step(2);
    EXPECT_TRUE(UiInput::touches().empty());
  }
}

TEST_F(WindowInputTest, FocusLossEndsTheSimulatedPair) {
  WindowInput::MouseButton(0, true, {400, 300}, {.ctrl = true});
  Step();
  WindowInput::Focus(false);
  Step();
  EXPECT_FALSE(WindowInput::pinching());
  EXPECT_EQ(target->ups.size(), 2u) << "the toolkit released both fingers";
  // The later button release is a plain mouse release, not a new gesture.
  WindowInput::MouseButton(0, false, {400, 300});
  Step();
  EXPECT_EQ(target->ups.size(), 2u);
}

TEST_F(WindowInputTest, KeysAndTextReachTheToolkit) {
  WindowInput::EditKey(Key::Backspace);
  WindowInput::EditKey(Key::V, {.ctrl = true});
  WindowInput::Text("ü");
  WindowInput::Text("");
  const auto& events = UiInput::keyboardEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].key, Key::Backspace);
  EXPECT_TRUE(events[1].key == Key::V && events[1].ctrl);
  EXPECT_EQ(events[2].text, "ü");
}

}  // namespace
}  // namespace engine
