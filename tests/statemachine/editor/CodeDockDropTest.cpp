// Tiles dragged out of the code screen's dock as a child drags them, in both layout styles: the
// carried tile rides with its middle under the finger from the first step, wherever on the item
// the finger took it, and its new state stands where the finger let go; let go on a state's ring,
// it joins that state, or, refused there, gets a state of its own clear of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "statemachine/editor/CodeScreenFixture.h"
#include "ui/drag/ObjectCreator.h"

namespace {

using codetest::CodeScreenFixture;
using engine::GameObject;
using engine::Vector2;

float Mm() { return engine::Screen::dpi() / 25.4f; }
float Apart(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where on the item the finger takes it: its picture's middle, or low on its name, off the middle.
enum class Grip { Disc, Name };

struct Carry {
  int category;
  const char* item;
  Grip grip;
};

class CodeDockDrop : public CodeScreenFixture {
protected:
  static std::vector<State*> NewSince(const std::vector<State*>& before) {
    std::vector<State*> out;
    for (State* s : States())
      if (std::find(before.begin(), before.end(), s) == before.end()) out.push_back(s);
    return out;
  }
  static Vector2 GripOn(const GameObject* item, Grip grip) {
    if (grip == Grip::Disc) return CentreOf(item->FindDeep("Disc"));
    const auto c = item->FindDeep("Name")->rectTransform<engine::RectTransform>()->GetWorldCorners();
    return {c[0].x + (c[2].x - c[0].x) * 0.8f, c[0].y + (c[2].y - c[0].y) * 0.3f};
  }
  // Opens the category, takes the item by `grip` and carries it to `to` in twelve steps, the first
  // of them a long one (a quick finger); at every step the tile in hand has its middle under the
  // finger. Lets go there and lets the drop settle.
  void CarryTo(const Carry& c, Vector2 to) {
    if (engine::Scene::FindObjectOfType<Dock>()->SelectedCategory() != c.category) Tap("Category " + std::to_string(c.category));
    Seconds(0.3);
    GameObject* item = Find(c.item);
    ASSERT_NE(item, nullptr) << c.item;
    auto* creator = item->GetComponent<ObjectCreator>();
    ASSERT_NE(creator, nullptr);
    const Vector2 from = GripOn(item, c.grip);
    Press(from);
    constexpr int kSteps = 12;
    bool carried = false;
    float farthest = 0;
    int worstStep = 0;
    for (int i = 1; i <= kSteps; ++i) {
      const Vector2 at = from + (to - from) * (static_cast<float>(i) / kSteps);
      MoveTo(at);
      GameObject* tile = creator->inHand();
      if (!tile) continue;
      carried = true;
      if (const float d = Apart(CentreOf(tile), at); d > farthest) {
        farthest = d;
        worstStep = i;
      }
    }
    EXPECT_TRUE(carried) << c.item << ": no tile came out of the dock";
    EXPECT_LT(farthest, 1.5f * Mm()) << c.item << ": at step " << worstStep << " the tile's middle rode beside the finger";
    if (carried) Screenshot(std::string("dock-drop-carried-") + c.item);
    Release(to);
    Seconds(0.5);
  }
};

TEST_P(CodeDockDrop, TheCarriedTileRidesUnderTheFingerAndItsStateLandsWhereItIsLetGo) {
  Connect();
  OpenNewProgram();
  // Spots clear of the open drawer and far enough apart that no state moves out of another's way.
  const std::vector<std::pair<Carry, Vector2>> carries = {
      {{Dock::Lights, "Dock action light", Grip::Disc}, At(0.72f, 0.72f)},
      {{Dock::Sounds, "Dock action sound 1", Grip::Name}, At(0.9f, 0.4f)},
      {{Dock::Movement, "Dock action motor", Grip::Disc}, At(0.7f, 0.3f)},
  };
  for (const auto& [carry, to] : carries) {
    SCOPED_TRACE(carry.item);
    const std::vector<State*> before = States();
    ASSERT_NO_FATAL_FAILURE(CarryTo(carry, to));
    const std::vector<State*> made = NewSince(before);
    ASSERT_EQ(made.size(), 1u) << "a drop on empty ground makes a state";
    EXPECT_LT(Apart(Screen(made[0]), to), 1.5f * Mm()) << "the state stands beside the point where the finger let go";
  }
  Screenshot("dock-drop-three-states");
}

TEST_P(CodeDockDrop, LetGoOnAStatesRingTheTileJoinsItOrIsRefusedThere) {
  Connect();
  OpenNewProgram();
  State* light = StateAt(0.55f, 0.5f, "light");
  Seconds(0.5);
  auto ring = [light](float towards) {
    const float r = WorldRect(light->gameObject()).width / 2;
    const Vector2 c = Screen(light);
    return Vector2{c.x + std::cos(towards) * r * 0.9f, c.y + std::sin(towards) * r * 0.9f};
  };
  // The motor, on the right of the ring: another module, so the state takes it.
  ASSERT_NO_FATAL_FAILURE(CarryTo({Dock::Movement, "Dock action motor", Grip::Disc}, ring(0)));
  ASSERT_EQ(States().size(), 1u) << "dropped on the ring, the motor joins the state";
  EXPECT_EQ(light->GetComponent<ActionContainer>()->Count(), 2);
  Screenshot("dock-drop-joined-the-ring");
  // The same motor again, low on the grown ring: the state refuses it and the motor's own state
  // stands clear of that ring.
  ASSERT_NO_FATAL_FAILURE(CarryTo({Dock::Movement, "Dock action motor", Grip::Disc}, ring(-1.4f)));
  const std::vector<State*> all = States();
  ASSERT_EQ(all.size(), 2u) << "refused, the motor gets a state of its own";
  EXPECT_EQ(light->GetComponent<ActionContainer>()->Count(), 2);
  State* own = all[0] == light ? all[1] : all[0];
  Seconds(0.4);
  const float rings = (WorldRect(light->gameObject()).width + WorldRect(own->gameObject()).width) / 2;
  EXPECT_GT(Apart(Screen(own), Screen(light)), rings) << "the refused tile's state covers the ring it was dropped on";
  Screenshot("dock-drop-refused-on-the-ring");
}

INSTANTIATE_TEST_SUITE_P(Layouts, CodeDockDrop, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
