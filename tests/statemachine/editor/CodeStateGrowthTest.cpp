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
    // Pixels per unit of the states' frame (the canvas and the workspace's zoom).
    const float unit = WorldRect(grows->gameObject()).width / grows->gameObject()->rectTransform<engine::RectTransform>()->sizeDelta().x;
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
    for (std::size_t k = 0; k < arrows.size(); ++k) {
      SCOPED_TRACE("arrow " + std::to_string(k));
      const float gap = Between(arrows[k]->from(), arrows[k]->to());
      EXPECT_GE(gap, std::min(before[k], StateSpacing::kKeptGap * unit) - 1) << "the stretch between the states shrank";
      EXPECT_GE(Mm(gap), 4.0f) << "too short a stretch to follow";
      // Midway between the rims the arrow's line shows.
      const StateSpacing::Outline a = OnScreen(arrows[k]->from()), b = OnScreen(arrows[k]->to());
      const Vector2 dir = (b.centre - a.centre).Normalized();
      const float fromRim = a.round ? a.half.x : 0;
      const Vector2 mid = a.centre + dir * (fromRim + gap * 0.4f);
      bool seen = false;
      for (float side = -4; side <= 4 && !seen; side += 1) seen = Navy(*shot, mid + Vector2{-dir.y, dir.x} * side);
      EXPECT_TRUE(seen) << "no line between the states";
    }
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
