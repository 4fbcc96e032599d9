// A saved program opened again from its card lies in the room the child sees: right of the dock's
// category strip, which covers the workspace's left edge, not half under it.
#include <gtest/gtest.h>

#include <algorithm>

#include "statemachine/editor/CodeScreenFixture.h"

namespace {

using engine::GameObject;

class CodeOpenInView : public codetest::CodeScreenFixture {
protected:
  static engine::Rect Bounds(const GameObject* g) {
    const auto c = dynamic_cast<const engine::RectTransform&>(g->transform()).GetWorldCorners();
    return engine::Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y));
  }
};

TEST_P(CodeOpenInView, AReopenedProgramLiesWholeRightOfTheCategoryStrip) {
  Connect();
  ASSERT_NO_FATAL_FAILURE(OpenNewProgram());
  // A wide program: nearly as wide as the room beside the strip.
  const engine::Rect strip = Bounds(Find("Categories"));
  const engine::Rect area = Bounds(Find("Workspace"));
  const float roomLeft = strip.xMax(), roomRight = area.xMax();
  const float span = roomRight - roomLeft;
  State* left = StateAt(((roomLeft + 0.1f * span) - area.xMin()) / area.width, 0.5f, "motor");
  State* right = StateAt(((roomLeft + 0.9f * span) - area.xMin()) / area.width, 0.5f, "light");
  ArrowBetween(left, right);
  Frames(2);
  Tap("Back");
  Frames(3);
  ASSERT_EQ(Workspace(), nullptr);
  Seconds(0.5);  // the card grows in
  Tap("Open");
  Frames(3);
  ASSERT_NE(Workspace(), nullptr);
  ASSERT_EQ(States().size(), 2u);
  Screenshot("code-reopened-wide");

  engine::Rect box = Bounds(States()[0]->gameObject());
  for (State* s : States()) {
    const engine::Rect b = Bounds(s->gameObject());
    EXPECT_GE(b.xMin(), roomLeft) << "no state under the category strip";
    EXPECT_LE(b.xMax(), roomRight);
    box = engine::Rect::MinMax(std::min(box.xMin(), b.xMin()), std::min(box.yMin(), b.yMin()), std::max(box.xMax(), b.xMax()),
                               std::max(box.yMax(), b.yMax()));
  }
  EXPECT_NEAR(box.center().x, (roomLeft + roomRight) / 2, 2) << "the program's middle is the room's";
  EXPECT_NEAR(box.center().y, area.center().y, 2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CodeOpenInView, ::testing::ValuesIn(testsupport::kLayoutStyles), testsupport::LayoutStyleName);

}  // namespace
