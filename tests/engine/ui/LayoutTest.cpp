#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing::UiTest;

class LayoutTest : public UiTest {
protected:
  // A 200 × 300 panel with a vertical group: padding 10, spacing 5, sizes controlled, no forced expansion.
  VerticalLayoutGroup* Column() {
    panel = Rect("Panel", {0, 0}, {200, 300});
    auto* g = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->SetPadding({10, 10, 10, 10});
    g->SetSpacing(5);
    g->SetChildForceExpandHeight(false);
    return g;
  }
  RectTransform* Row(const std::string& name, float preferredHeight, float flexibleHeight = -1, GameObject* parent = nullptr) {
    RectTransform* r = UiTest::Rect(name, parent ? parent : panel->gameObject(), {0, 0}, {50, 50});
    auto* e = r->gameObject()->AddComponent<LayoutElement>();
    e->SetPreferredHeight(preferredHeight);
    e->SetFlexibleHeight(flexibleHeight);
    return r;
  }
  // Top edge distance and height of a child within its parent (y down from the top).
  static Vector2 TopAndHeight(const RectTransform* r) {
    float top = -(r->anchoredPosition().y + r->rect().yMax());
    return {top, r->rect().height};
  }
  RectTransform* panel = nullptr;
};

TEST_F(LayoutTest, VerticalGroupPlacesSizesAndSharesFlexibleSpace) {
  Column();
  RectTransform* a = Row("A", 40);
  RectTransform* b = Row("B", 40, 1);
  RectTransform* c = Row("C", 40);
  Step();
  EXPECT_EQ(TopAndHeight(a), (Vector2{10, 40}));
  // Free space 300 − 20 − 120 − 10 = 150 goes to the only flexible child.
  EXPECT_EQ(TopAndHeight(b), (Vector2{55, 190}));
  EXPECT_EQ(TopAndHeight(c), (Vector2{250, 40}));
  // Width: the cross axis is padded and stretched (force expand width is on).
  EXPECT_EQ(a->rect().width, 180);
  EXPECT_EQ(a->anchoredPosition().x + a->rect().xMin(), 10);
}

TEST_F(LayoutTest, GroupsIgnoreChildScaleAndOverwriteDrivenValues) {
  Column();
  RectTransform* a = Row("A", 40);
  RectTransform* b = Row("B", 40);
  a->SetLocalScale({2, 2, 1});
  Step();
  EXPECT_EQ(TopAndHeight(b), (Vector2{55, 40}));
  b->SetAnchoredPosition({999, 999});
  b->SetSizeDelta({1, 1});  // a size change of a child marks nothing; the next dirty pass rewrites it
  a->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(50);
  Step();
  EXPECT_EQ(TopAndHeight(b), (Vector2{65, 40}));
}

TEST_F(LayoutTest, ActivatingAChildDirtiesItsGroup) {
  Column();
  RectTransform* a = Row("A", 40);
  RectTransform* b = UiTest::Rect("B", panel->gameObject(), {0, 0}, {50, 30});  // no layout element of its own
  Step();
  EXPECT_EQ(TopAndHeight(b), (Vector2{55, 0}));  // controlled, nothing preferred: height 0
  a->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(TopAndHeight(b).x, 10);
  a->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(TopAndHeight(b).x, 55);
}

TEST_F(LayoutTest, PartsAddedToAnObjectTheLayoutHasSeenTakePartInTheNextPass) {
  Column();
  RectTransform* a = UiTest::Rect("A", panel->gameObject(), {0, 0}, {50, 30});  // nothing of its own yet
  RectTransform* b = Row("B", 40);
  Step();
  ASSERT_EQ(TopAndHeight(b).x, 15);
  // A layout element on A, then a group on B sizing B to its child: each object's roles were known.
  a->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(20);
  Row("Inner", 70, -1, b->gameObject());
  auto* inner = b->gameObject()->AddComponent<VerticalLayoutGroup>();
  inner->SetChildForceExpandHeight(false);
  b->gameObject()->GetComponent<LayoutElement>()->SetEnabled(false);
  Step();
  EXPECT_EQ(TopAndHeight(a), (Vector2{10, 20}));
  EXPECT_EQ(TopAndHeight(b), (Vector2{35, 70}));
}

TEST_F(LayoutTest, DisabledGroupLaysOutNothing) {
  auto* g = Column();
  RectTransform* a = Row("A", 40);
  g->SetEnabled(false);
  a->SetAnchoredPosition({7, 7});
  Step();
  EXPECT_EQ(a->anchoredPosition(), (Vector2{7, 7}));
}

TEST_F(LayoutTest, NestedGroupsAndFitterSizeTheColumnToItsText) {
  auto* g = Column();
  auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  g->SetChildControlHeight(true);
  // A horizontal row with two texts, and a wrapped paragraph.
  RectTransform* row = UiTest::Rect("Row", panel->gameObject(), {0, 0}, {10, 10});
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->SetChildForceExpandWidth(false);
  h->SetSpacing(4);
  for (const char* label : {"ab", "abcd"}) {
    auto* t = UiTest::Rect(label, row->gameObject(), {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
    t->SetFontSize(20);
    t->SetText(label);
  }
  auto* para = UiTest::Rect("Para", panel->gameObject(), {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
  para->SetFontSize(20);
  para->SetText("aaaa bbbb cccc dddd");  // 180 wide lines: "aaaa bbbb cccc" = 140, then "dddd"
  Step();
  // Row: texts 20 and 40 wide at 0 and 24; height 20 (fixed metrics: line = size).
  RectTransform* second = RectOf(row->gameObject()->child(1));
  EXPECT_EQ(second->rect().width, 40);
  EXPECT_EQ(second->anchoredPosition().x + second->rect().xMin(), 24);
  EXPECT_EQ(TopAndHeight(row), (Vector2{10, 20}));
  // The paragraph wraps at its final width 180 into two lines: 40 high.
  EXPECT_EQ(TopAndHeight(para->rectTransform()), (Vector2{35, 40}));
  EXPECT_EQ(panel->rect().height, 10 + 20 + 5 + 40 + 10);
  // Text changes dirty layout; the fitter resizes the same frame.
  para->SetText("x");
  Step();
  EXPECT_EQ(panel->rect().height, 10 + 20 + 5 + 20 + 10);
}

TEST_F(LayoutTest, ImmediateRebuildRunsWithoutAFrame) {
  Column();
  RectTransform* a = Row("A", 40);
  RectTransform* b = Row("B", 40);
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  EXPECT_EQ(TopAndHeight(b), (Vector2{55, 40}));
  EXPECT_EQ(TopAndHeight(a).x, 10);
}

TEST_F(LayoutTest, GridFitsColumnsFromTheWidthAndHonoursCorner) {
  panel = Rect("Panel", {0, 0}, {250, 300});
  auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({50, 40});
  grid->SetSpacing({10, 10});
  grid->SetPadding({5, 5, 5, 5});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(UiTest::Rect("C", panel->gameObject(), {0, 0}, {1, 1}));
  Step();
  // floor((250 − 10 + 10 + 0.001) / 60) = 4 columns.
  auto left = [](RectTransform* r) { return r->anchoredPosition().x - r->rect().width * r->pivot().x; };
  EXPECT_EQ(left(cells[3]), 5 + 3 * 60);
  EXPECT_EQ(left(cells[4]), 5);
  EXPECT_EQ(TopAndHeight(cells[4]), (Vector2{55, 40}));
  EXPECT_EQ(cells[0]->rect().size(), (Vector2{50, 40}));
  grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  Step();
  EXPECT_EQ(left(cells[0]), 5 + 3 * 60);
  EXPECT_FLOAT_EQ(grid->preferredWidth(), 10 + 3 * 60 - 10);  // ceil(sqrt(5)) = 3 columns
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A row that sets its children's heights, holding a child whose own fitter sets its height back
// (a reporter in a block's row): each pass changes the child's size twice and ends where it
// began. That is no reason to lay out again, so the screen comes to rest; a real change after it
// is still laid out.
TEST_F(LayoutTest, APassThatEndsWhereItBeganLeavesNothingPending) {
  RectTransform* row = Rect("Row", {0, 0}, {300, 44});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(true);
  group->SetChildForceExpandHeight(false);
  RectTransform* child = UiTest::Rect("Reporter", row->gameObject(), {0, 0}, {50, 50});
  auto* inner = child->gameObject()->AddComponent<HorizontalLayoutGroup>();
  inner->SetChildControlHeight(true);
  auto* fitter = child->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto* content = UiTest::Rect("Field", child->gameObject(), {0, 0}, {40, 56})->gameObject()->AddComponent<LayoutElement>();
  content->SetPreferredHeight(56);
  content->SetPreferredWidth(40);
  content->SetMinHeight(30);
  Step(3);
  EXPECT_EQ(child->rect().height, 56) << "the child's own fitter has the last word";
  EXPECT_FALSE(LayoutRebuilder::HasPending());
  content->SetPreferredHeight(60);
  EXPECT_TRUE(LayoutRebuilder::HasPending());
  Step(3);
  EXPECT_EQ(child->rect().height, 60);
  EXPECT_FALSE(LayoutRebuilder::HasPending());
}

}  // namespace
}  // namespace engine
