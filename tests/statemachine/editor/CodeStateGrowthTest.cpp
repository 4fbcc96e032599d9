// States keep clear of one another as the child drops tiles: a state that grows pushes the states
// around it aside (and they push their own neighbours on), so no two states overlap and every
// arrow keeps a stretch of line between its states that the child can see and follow; a refused
// tile's new state lands clear of every state, not only of the one that refused it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeScreenFixture.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/StateSpacing.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/elements/Trigger.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

float Mm(float pixels) { return pixels / engine::Screen::dpi() * 25.4f; }

class CodeStateGrowth : public codetest::CodeScreenFixture {
protected:
  // The free stretch between two states' rims along the line between their centres, in pixels.
  static float Between(const State* a, const State* b) {
    return StateSpacing::Gap(OnScreen(a), OnScreen(b));
  }
  static StateSpacing::Outline OnScreen(const State* s) {
    const engine::Rect r = WorldRect(s->gameObject());
    const bool round = s->GetComponent<ActionContainer>() != nullptr;
    return {r.center(), round ? Vector2{r.width / 2, r.width / 2} : Vector2{r.width / 2, r.height / 2}, round};
  }
  // Whether an arrow running along `dir` shows its navy at `at` (within a few pixels across it).
  static bool LineShowsAt(const engine::Bitmap& shot, Vector2 at, Vector2 dir) {
    for (float side = -4; side <= 4; side += 1)
      if (Navy(shot, at + Vector2{-dir.y, dir.x} * side)) return true;
    return false;
  }
  // Pixels per unit of the states' frame (the canvas and the workspace's zoom).
  static float Unit(const State* s) { return WorldRect(s->gameObject()).width / s->gameObject()->rectTransform<engine::RectTransform>()->sizeDelta().x; }
  // The area a state must lie in to be in sight: the workspace, beside the drawer while it is open.
  static engine::Rect InSight() {
    engine::Rect room = WorldRect(Find("Workspace"));
    if (engine::Scene::FindObjectOfType<Dock>()->SelectedCategory() >= 0) {
      const float drawer = WorldRect(Find("DockClip")).xMax();
      room = engine::Rect::MinMax(std::max(room.xMin(), drawer), room.yMin(), room.xMax(), room.yMax());
    }
    return room;
  }
  static bool Within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f && inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
  }
};

struct Neighbour {
  float x, y;  // the neighbour's centre from the growing state's, canvas units
  bool arrow;  // an arrow from the growing state to it
};

struct Drop {
  int category;
  const char* item;
};

TEST_P(CodeStateGrowth, NeighboursMoveAsideAndEveryArrowKeepsAVisibleStretch) {
  Connect([](sim::SimConfig& c) { c.modules |= Module::BitmaskForType(ModuleType::Motor, 2) | Module::BitmaskForType(ModuleType::Motor, 3); });
  const Drop motor{Dock::Movement, "Dock action motor"}, sound{Dock::Sounds, "Dock action sound 1"};
  struct Case {
    const char* name;
    int tiles;                          // tiles the growing state holds at first (light, standby, ...)
    std::vector<Neighbour> neighbours;  // one-tile states around it
    std::vector<Drop> drops;            // what the child drops on the growing state
  } cases[] = {
      // As a tutorial lays two states out: the second tile widens the first by half a tile.
      {"a second tile, the next state close to the right", 1, {{230, 0, true}}, {sound}},
      {"a second and a third tile, states right and above", 1, {{300, 0, true}, {0, 290, true}}, {sound, motor}},
      // A fifth tile widens a full ring; the state beside it pushes the one behind it on.
      {"a fifth tile, two states in a row", 4, {{330, 0, true}, {620, 0, false}}, {motor}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenNewProgram();
    State* grows = StateAt(0.35f, 0.5f, "light");
    const char* more[] = {"standby", "notification", "sound"};
    for (int i = 1; i < c.tiles; ++i)
      grows->GetComponent<ActionContainer>()->PinAction(ActionTile(more[i - 1], Top()->container())->GetComponent<::Action>(), false);
    std::vector<State*> around;
    std::vector<Transition*> arrows;
    const Vector3 at = grows->transform().localPosition();
    const char* keys[] = {"motor", "blink", "standby"};
    for (const Neighbour& n : c.neighbours) {
      State* s = StateAt(0.5f, 0.5f, keys[around.size()]);
      s->transform().SetLocalPosition(at + Vector3{n.x, n.y, 0});
      around.push_back(s);
    }
    for (std::size_t i = 0; i < around.size(); ++i) {
      if (c.neighbours[i].arrow) arrows.push_back(ArrowBetween(grows, around[i]));
      if (i > 0 && !c.neighbours[i].arrow) arrows.push_back(ArrowBetween(around[i - 1], around[i]));
    }
    Seconds(0.5);
    std::vector<State*> all = around;
    all.push_back(grows);
    const float unit = Unit(grows);
    std::vector<float> before;
    for (Transition* t : arrows) before.push_back(Between(t->from(), t->to()));

    for (const Drop& d : c.drops) {
      const int count = grows->GetComponent<ActionContainer>()->Count();
      // The drawer opens first: the program may make room for it, and the child drops where the state then is.
      if (engine::Scene::FindObjectOfType<Dock>()->SelectedCategory() != d.category) Tap("Category " + std::to_string(d.category));
      Seconds(0.5);
      DragFromDock(d.category, d.item, Screen(grows));
      Seconds(0.6);  // the ring and the states around it settle
      ASSERT_EQ(grows->GetComponent<ActionContainer>()->Count(), count + 1) << d.item << " joins the state";
    }
    auto shot = Screenshot(std::string("code-state-grows-") + std::to_string(&c - cases));
    ASSERT_TRUE(shot);
    for (std::size_t i = 0; i < all.size(); ++i)
      for (std::size_t j = i + 1; j < all.size(); ++j)
        EXPECT_GE(Between(all[i], all[j]), -0.5f) << "state " << i << " overlaps state " << j;
    // The program may have zoomed out to fit beside the open drawer: stretches compare in the states' own units.
    const float zoomed = Unit(grows);
    for (std::size_t k = 0; k < arrows.size(); ++k) {
      SCOPED_TRACE("arrow " + std::to_string(k));
      const float gap = Between(arrows[k]->from(), arrows[k]->to());
      EXPECT_GE(gap / zoomed, std::min(before[k] / unit, StateSpacing::kKeptGap) - 1) << "the stretch between the states shrank";
      EXPECT_GE(Mm(gap), 4.0f) << "too short a stretch to follow";
      // Midway between the rims the arrow's line shows.
      const StateSpacing::Outline a = OnScreen(arrows[k]->from()), b = OnScreen(arrows[k]->to());
      const Vector2 dir = (b.centre - a.centre).Normalized();
      const float fromRim = a.round ? a.half.x : 0;
      const Vector2 mid = a.centre + dir * (fromRim + gap * 0.4f);
      EXPECT_TRUE(LineShowsAt(*shot, mid, dir)) << "no line between the states";
    }
  }
}

// A state pushed towards the workspace's edge (on a phone, beside the open drawer) does not leave
// the screen: the program glides so that it and the state that pushed it stay whole in sight, with
// the drawer open and after it closes.
TEST_P(CodeStateGrowth, APushedStateStaysInSight) {
  Connect();
  struct Case {
    const char* name;
    Vector2 way;  // from the growing state to its neighbour
  } cases[] = {{"pushed towards the right edge", {1, 0}}, {"pushed towards the top edge", {0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenNewProgram();
    Tap("Category " + std::to_string(Dock::Sounds));
    Seconds(0.5);
    const engine::Rect room = InSight();
    // The growing state stands in the room; its neighbour just inside the room's edge, a short way off.
    State* grows = StateAt(0.5f, 0.5f, "light");
    grows->GetComponent<ActionContainer>()->PinAction(ActionTile("standby", Top()->container())->GetComponent<::Action>(), false);
    State* pushed = StateAt(0.5f, 0.5f, "blink");
    Seconds(0.5);
    const float unit = Unit(grows);
    const float reach = (WorldRect(grows->gameObject()).width + WorldRect(pushed->gameObject()).width) / 2 + 40 * unit;
    const Vector2 edge = c.way.x > 0 ? Vector2{room.xMax(), room.center().y} : Vector2{room.center().x, room.yMax()};
    const Vector2 near = edge - c.way * (WorldRect(pushed->gameObject()).width / 2 + 4 * unit);
    const auto place = [](State* s, Vector2 screen) {
      const engine::Vector3 local = s->transform().parent()->InverseTransformPoint({screen.x, screen.y, 0});
      s->transform().SetLocalPosition({local.x, local.y, s->transform().localPosition().z});
    };
    place(pushed, near);
    place(grows, near - c.way * reach);
    Seconds(0.3);
    ASSERT_TRUE(Within(WorldRect(pushed->gameObject()), room)) << "the neighbour starts in sight";
    for (const Drop& d : {Drop{Dock::Sounds, "Dock action sound 1"}, Drop{Dock::Movement, "Dock action motor"}}) {
      DragFromDock(d.category, d.item, Screen(grows));
      Seconds(0.8);  // the state grows, pushes and the program glides
    }
    ASSERT_EQ(grows->GetComponent<ActionContainer>()->Count(), 4);
    Screenshot(std::string("code-pushed-in-sight-") + std::to_string(&c - cases));
    for (const State* s : {grows, pushed})
      EXPECT_TRUE(Within(WorldRect(s->gameObject()), InSight())) << (s == grows ? "the grown state" : "the pushed state") << " out of sight beside the drawer";
    EXPECT_GE(Between(grows, pushed), -0.5f);
    Tap("Category " + std::to_string(Dock::Movement));  // the drawer closes
    Seconds(0.8);
    for (const State* s : {grows, pushed})
      EXPECT_TRUE(Within(WorldRect(s->gameObject()), InSight())) << (s == grows ? "the grown state" : "the pushed state") << " out of sight, the drawer closed";
  }
}

// A trigger tile dropped on an arrow between close states: the states glide apart until the
// arrow's line shows on both sides of its tiles, the head whole; an arrow long enough stays.
TEST_P(CodeStateGrowth, AnArrowThatTakesATriggerOpensUntilItsLineShowsOnBothSides) {
  Connect();
  struct Case {
    const char* name;
    float apart;                      // canvas units between the rims at first
    std::vector<const char*> drops;   // the trigger tiles the child drops on the arrow's middle
  } cases[] = {
      {"one tile on a short arrow", 140, {"Dock trigger timer"}},
      {"a second tile on it", 140, {"Dock trigger timer", "Dock trigger clock"}},
      {"a long arrow stays as it was", 420, {"Dock trigger timer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenNewProgram();
    State* from = StateAt(0.55f, 0.5f, "light");
    State* to = StateAt(0.55f, 0.5f, "blink");
    const float side = from->gameObject()->rectTransform<engine::RectTransform>()->sizeDelta().x;
    to->transform().SetLocalPosition(from->transform().localPosition() + engine::Vector3{side + c.apart, 0, 0});
    Transition* arrow = ArrowBetween(from, to);
    Seconds(0.3);
    const float before = Between(from, to);
    for (const char* item : c.drops) {
      const std::size_t n = arrow->Triggers().size();
      Tap("Category 6");
      Seconds(0.5);
      DragFromDock(6, item, (Screen(from) + Screen(to)) / 2);
      Seconds(0.6);
      ASSERT_EQ(arrow->Triggers().size(), n + 1) << item << " joins the arrow";
    }
    Tap("Category 6");  // the drawer closes
    Seconds(0.6);
    auto shot = Screenshot(std::string("code-trigger-opens-arrow-") + std::to_string(&c - cases));
    ASSERT_TRUE(shot);
    const float unit = Unit(from), gap = Between(from, to);
    const int tiles = static_cast<int>(c.drops.size());
    if (c.apart > StateSpacing::RoomForTiles(tiles, false)) {
      EXPECT_NEAR(gap, before, 1) << "the states moved though the arrow had room";
      continue;
    }
    EXPECT_GE(gap, StateSpacing::RoomForTiles(tiles, false) * unit - 1);
    // Along the arrow: its source's rim, its tiles, the head, its target's rim.
    const StateSpacing::Outline a = OnScreen(from), b = OnScreen(to);
    const Vector2 dir = (b.centre - a.centre).Normalized();
    const float rimA = a.half.x, rimB = (b.centre - a.centre).Magnitude() - b.half.x;
    float first = 1e9f, last = -1e9f;
    for (const ::Trigger* t : arrow->Triggers()) {
      const engine::Rect r = WorldRect(t->gameObject());
      first = std::min(first, Vector2::Dot(r.center() - a.centre, dir) - r.width / 2);
      last = std::max(last, Vector2::Dot(r.center() - a.centre, dir) + r.width / 2);
    }
    const float headFrom = rimB - StateSpacing::kHeadReach * unit;
    EXPECT_GE(Mm(first - rimA), 1.5f) << "too little line before the tiles";
    EXPECT_GE(Mm(headFrom - last), 1.5f) << "too little line between the tiles and the head";
    EXPECT_TRUE(LineShowsAt(*shot, a.centre + dir * (rimA + first) / 2, dir)) << "no line before the tiles";
    EXPECT_TRUE(LineShowsAt(*shot, a.centre + dir * (last + headFrom) / 2, dir)) << "no line after the tiles";
    EXPECT_TRUE(LineShowsAt(*shot, a.centre + dir * (headFrom + rimB) / 2, dir)) << "no head";
  }
}

// A tile its state refuses (the same motor twice) starts a state that moves out from over that
// state; where other states stand in its way, the new one lands clear of them too.
TEST_P(CodeStateGrowth, ARefusedTilesStateLandsClearOfEveryState) {
  Connect();
  OpenNewProgram();
  State* full = StateAt(0.4f, 0.5f, "light");
  full->GetComponent<ActionContainer>()->PinAction(ActionTile("motor", Top()->container())->GetComponent<::Action>(), false);
  Seconds(0.5);
  // Where the refused tile's state glides, out along the drop's side: a state on either side.
  const float apart = full->gameObject()->rectTransform<engine::RectTransform>()->sizeDelta().x / 2 + 80 + 24;
  for (float side : {-1.0f, 1.0f}) StateAt(0.5f, 0.5f, side < 0 ? "standby" : "notification")->transform().SetLocalPosition(full->transform().localPosition() + Vector3{side * apart, 0, 0});
  Tap("Category " + std::to_string(Dock::Movement));
  Seconds(0.5);
  DragFromDock(Dock::Movement, "Dock action motor", Screen(full) + Vector2{12, 0});
  Seconds(0.6);
  ASSERT_EQ(States().size(), 4u) << "the same motor twice is refused: a state of its own";
  EXPECT_EQ(full->GetComponent<ActionContainer>()->Count(), 2);
  const std::vector<State*> all = States();
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_GE(Between(all[i], all[j]), -0.5f) << "state " << i << " overlaps state " << j;
  Screenshot("code-refused-tile-beside-a-third-state");
}

INSTANTIATE_TEST_SUITE_P(Layouts, CodeStateGrowth, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
