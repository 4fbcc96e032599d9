// The tiles' geometry and drop rules: the circle a state lays its tiles on, where an arrow runs
// and where its trigger tiles sit, which state a dragged tile may join, which arrow a trigger
// tile snaps to, and how far a settings pop-up slides to stay on the screen.
#include <gtest/gtest.h>

#include "statemachine/editor/ActionTile.h"
#include "statemachine/editor/CodeLooks.h"
#include "statemachine/editor/SettingsPopup.h"
#include "statemachine/editor/TriggerTile.h"
#include "statemachine/editor/CodeProgramFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A lone tile fills a 160-unit state. From two tiles on, the expected sizes fit 160 plus twice the
// circle's radius, with neighbouring centres 126 apart, so the radius is 63 / sin(180° / tiles).
// Four tiles give 63 / sin 45° = 89.10, hence 160 + 178.19 = 338.19. An empty state has no size at
// all.
TEST(CodeTileLayout, AStateGrowsWithItsTilesOnOneCircle) {
  const std::vector<std::pair<int, float>> sizes = {{0, 0}, {1, 160}, {2, 286}, {3, 305.49f}, {4, 338.19f}, {5, 374.36f}};
  for (auto [tiles, size] : sizes) {
    SCOPED_TRACE(tiles);
    EXPECT_NEAR(ActionContainer::SizeFor(tiles), size, 0.01f);
  }
  EXPECT_NEAR(ActionContainer::ElementRadius(2), 63, 1e-4f);
}

// With radii of 80, each rim end sits 80 - 7 = 73 from its centre, so centres 400 apart leave 400
// - 73 - 73 = 254.
TEST(CodeTileLayout, ArrowsRunFromRimToRimAndOppositeOnesSideBySide) {
  const auto plain = Transition::Layout({0, 0, 0}, 80, {400, 0, 0}, 80, true, false);
  EXPECT_NEAR(plain.start.x, 73, 1e-4f);  // 7 units inside the source's rim
  EXPECT_NEAR(plain.length, 254, 1e-4f);  // and 7 inside the target's
  EXPECT_NEAR(plain.degrees, 0, 1e-4f);
  const auto back = Transition::Layout({400, 0, 0}, 80, {0, 0, 0}, 80, true, true);
  // The source is now at x = 400, so the start is 400 - 73 = 327. Heading 180°, left is downwards,
  // which makes the sideways shift negative.
  EXPECT_NEAR(back.start.x, 327, 1e-3f);
  EXPECT_NEAR(back.start.y, -28, 1e-3f) << "28 units to the left of its own direction";
  EXPECT_NEAR(back.degrees, 180, 1e-3f);
  const auto loose = Transition::Layout({0, 0, 0}, 80, {0, 300, 0}, 0, false, false);
  // Only the source end is inset here: 300 - 73 = 227.
  EXPECT_NEAR(loose.length, 227, 1e-4f) << "a loose end is reached exactly";
  EXPECT_NEAR(loose.degrees, 90, 1e-3f);
}

TEST(CodeTileLayout, TriggerTilesLineUpAlongAndArrowsAndAcrossOrArrows) {
  // Filled in by each call with the tile's scale, so a check on it concerns the call just before.
  float s = 0;
  EXPECT_EQ(Transition::TriggerPlace(0, 1, false, false, &s).x, 0) << "one tile sits on the middle";
  // Two tiles sit 60 either side of the middle, the second further along the arrow. In an
  // or-column the same offsets go into y, and the 0.7 scale shrinks them too: 60 * 0.7 = 42.
  EXPECT_EQ(Transition::TriggerPlace(1, 2, false, false, &s).x, 60);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(Transition::TriggerPlace(0, 2, true, false, &s).y, -60);
  EXPECT_NEAR(Transition::TriggerPlace(1, 2, true, true, &s).y, 42, 1e-4f);
  EXPECT_NEAR(s, 0.7f, 1e-6f) << "an or-column on one of two opposite arrows is scaled down";
}

// The result is the shift to add to the pop-up, not the distance it sticks out: a left edge at
// -600 against -500 gives +100. The last case is 1400 wide in a 1000-wide screen; its left edge
// asks for +200 and its right for -200, and the right decides.
TEST(CodeTileLayout, APopupSlidesBackOntoTheScreenRightAndTopWinning) {
  struct Case {
    const char* what;
    Vector2 min, max, expected;
  } cases[] = {
      {"inside", {-100, -100}, {100, 100}, {0, 0}},
      {"past the left", {-600, 0}, {-300, 100}, {100, 0}},
      {"past the top", {0, 400}, {100, 650}, {0, -150}},
      {"too wide: right wins", {-700, 0}, {700, 100}, {-200, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vector2 v = SettingsPopup::Overflow(c.min, c.max, {-500, -500}, {500, 500});
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
  }
}

// A state counts as hidden under the window (a quarter of it or more), outside the sight, or under
// any cover at all; the window under a cover counts as one more.
TEST(CodeTileLayout, APopupCountsTheStatesItAndTheCoversHide) {
  // Rectangles are x, y, width, height with y upwards, so the window spans 600 to 900 across and
  // 300 to 550 up, clear of the foot band.
  const engine::Rect sight{0, 0, 1000, 600};
  const engine::Rect window{600, 300, 300, 250};
  const engine::Rect footBand{0, 0, 1000, 60};
  struct Case {
    const char* what;
    std::vector<engine::Rect> boxes, covers;
    int hidden;
  } cases[] = {
      {"clear of all", {{100, 100, 100, 100}}, {footBand}, 0},
      {"a fifth under the window", {{520, 300, 100, 100}}, {}, 0},
      {"a quarter under the window", {{525, 300, 100, 100}}, {}, 1},
      {"a corner out of sight", {{-5, 100, 100, 100}}, {}, 1},
      {"one pixel row under the foot band", {{100, 59, 100, 100}}, {footBand}, 1},
      {"touching the band's edge only", {{100, 60, 100, 100}}, {footBand}, 0},
      {"the second of two covers", {{100, 100, 100, 100}}, {footBand, {150, 150, 10, 10}}, 1},
      {"the window under a cover", {{100, 100, 100, 100}}, {{850, 500, 40, 40}}, 1},
      {"both, and a state under the window", {{100, 30, 100, 100}, {700, 350, 50, 50}}, {footBand, {850, 500, 40, 40}}, 3},
  };
  // The shares come from the box's own area: a box at x = 520 has 20 of its 100 columns under the
  // window and stays visible, while one at 525 has 25 and counts. In the last case the band hides
  // one state, the window the other, and the second cover lies on the window: three.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SettingsPopup::Hidden(c.boxes, window, sight, c.covers), c.hidden);
  }
}

class CodeDropRules : public codetest::CodeProgramTest {
protected:
  // The tile starts loose in the content, belonging to no state until it is pinned.
  ActionTile* Tile(const char* key, int index = 0) {
    auto* o = CodeLooks::ActionTile(*Catalogue::FindAction(key), content, index);
    return o->GetComponent<ActionTile>();
  }
  // Parenting the tile to an arrow does not enter it among the arrow's triggers; the tests call
  // AddTrigger for that.
  TriggerTile* TriggerOf(const char* key, engine::GameObject* parent, int index = 0) {
    auto* o = CodeLooks::TriggerTile(*Catalogue::FindTrigger(key), parent, index);
    return o->GetComponent<TriggerTile>();
  }
  State* WithTile(float x, const char* key, int index = 0) {
    State* s = CodeTiles::MakeState(workspace->container(), {x, 0, 0});
    s->GetComponent<ActionContainer>()->PinAction(Tile(key, index)->action(), false);
    return s;
  }
};

// Modules are told apart by kind and index: motor 1 may join motor 0, but a drive with index 0
// needs the motor already taken. Standby is refused by its kind alone. The light may join `other`
// although a clicked trigger sits on the arrow leaving it.
TEST_F(CodeDropRules, OneModuleOncePerStateCountingItsTriggersAndKindsWithoutModuleOncePerKind) {
  State* motor = WithTile(0, "motor", 0);
  State* other = WithTile(600, "standby");
  Transition* arrow = Arrow(other, motor);
  arrow->AddTrigger(TriggerOf("clicked", arrow->gameObject(), 0)->trigger());
  struct Case {
    const char* what;
    const char* key;
    int index;
    State* into;
    bool joins;
  } cases[] = {
      {"the same motor", "motor", 0, motor, false},
      {"the other motor", "motor", 1, motor, true},
      {"a drive on the state's motor", "drive", 0, motor, false},
      {"a second standby", "standby", 0, other, false},
      {"a light", "light", 0, other, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionTile* tile = Tile(c.key, c.index);
    EXPECT_EQ(tile->IsContainerMeetsRequirements(c.into->GetComponent<ActionContainer>()), c.joins);
    engine::Destroy(tile->gameObject());
  }
  EXPECT_TRUE(Tile("motor")->IsContainerMeetsRequirements(nullptr)) << "no state near: a new one";
}

// Both arrows leave `a`, one to the right and one upwards, which is what makes them siblings for
// the twin rule.
TEST_F(CodeDropRules, TriggerTilesSnapWithin200UnitsAtMostTwoPerArrowAndNoTwinsLeavingAState) {
  State* a = WithTile(0, "standby");
  State* b = WithTile(1000, "light");
  State* c = WithTile(0, "sound");
  c->transform().SetLocalPosition({0, 800, 0});
  Transition* ab = Arrow(a, b);
  Transition* ac = Arrow(a, c);
  // The point below is taken through the arrow's transform, so the layout must have run first.
  Step(2);  // the arrows lay themselves out
  const std::vector<Transition*> arrows = {ab, ac};
  TriggerTile* tile = TriggerOf("timer", content);
  const Vector3 onLine = ab->transform().TransformPoint({200, 0, 0});
  EXPECT_EQ(tile->FindNearestTransition(onLine + Vector3{0, 150, 0}, arrows), ab);
  // Going down leads away from the upward arrow as well, so neither is within reach.
  EXPECT_EQ(tile->FindNearestTransition(onLine + Vector3{0, -250, 0}, arrows), nullptr);
  // A twin (same kind and number) already on a sibling arrow keeps this one off both.
  TriggerTile* twin = TriggerOf("timer", ac->gameObject());
  ac->AddTrigger(twin->trigger());
  EXPECT_EQ(tile->FindNearestTransition(onLine, arrows), nullptr);
  // The twin has to be gone before the next check, or its refusal would hide whether the two-tile
  // limit works.
  engine::Destroy(twin->gameObject());
  Step();
  // Two tiles fill an arrow.
  ab->AddTrigger(TriggerOf("clock", ab->gameObject())->trigger());
  ab->AddTrigger(TriggerOf("limiter", ab->gameObject())->trigger());
  // Neither tile on the arrow is a timer, so the count alone turns this one away.
  EXPECT_EQ(tile->FindNearestTransition(onLine, arrows), nullptr);
}

}  // namespace
