/*
 * Feeds configuration frames to a ModulesCheck and looks at what it does to its panel, icons,
 * continue button and the tour it holds back. SetUp builds the object tree, and the tests then set
 * a requirement mask and run the start point before they deliver a report. A report that lacks a
 * required bit shows the panel and disables the tour; a report that covers the mask only unlocks
 * the button, and Continue lets the tour go on. The layout cases work on IconPosition directly and
 * then on the placed icons.
 */
#include "link/ModulesCheck.h"

#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using namespace linktest;

namespace {

// A guided tour whose switch is its own enabled flag.
class SwitchTour : public engine::Component, public IGuidedTour {
public:
  // Returning this makes the enabled flag the check switches the same one the tests read through
  // tour->enabled().
  engine::Component& TourComponent() override { return *this; }
};

// The check sits on the parent of the panel it shows and hides, so hiding the panel leaves the
// check's own object active. The icon row and the button are both under the panel.
class ModulesCheckTest : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    tour = engine::GameObject::Create("tour")->AddComponent<SwitchTour>();
    engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("check");
    check = root->AddComponent<ModulesCheck>();
    check->scenario = engine::Ref<IGuidedTour>(tour);
    panel = engine::GameObject::CreateWith<engine::RectTransform>("panel", root);
    row = engine::GameObject::CreateWith<engine::RectTransform>("row", panel);
    // An icon's index is also its module's bit number in the masks, so the order here matters.
    for (int i = 0; i < ModulesCheck::kIcons; ++i)
      check->modules[static_cast<std::size_t>(i)] =
          engine::GameObject::CreateWith<engine::RectTransform>("icon" + std::to_string(i), row)
              ->AddComponent<engine::Image>();
    button = engine::GameObject::CreateWith<engine::RectTransform>("continue", panel)->AddComponent<engine::Button>();
    check->content = panel->ref();
    check->container = row->ref();
    check->button = engine::Ref<engine::Selectable>(button);
    check->spacing = 100;
    // Two separate sprites, so comparing an icon's sprite with either one tells on from off by
    // identity.
    check->moduleOn = std::make_shared<engine::Sprite>();
    check->moduleOff = std::make_shared<engine::Sprite>();
  }
  // Sends command 0x01 with a length of 8 and the mask low byte first: 0x103 becomes 01 08 03 01
  // and six zero bytes.
  void Configuration(std::uint64_t mask) {
    Bytes frame{0x01, 8};
    for (int i = 0; i < 8; ++i) frame.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
    Deliver(frame);
  }
  engine::Image* Icon(int i) const { return check->modules[static_cast<std::size_t>(i)].Get(); }
  engine::Vector3 At(int i) const { return Icon(i)->transform().localPosition(); }

  SwitchTour* tour = nullptr;
  ModulesCheck* check = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* row = nullptr;
  engine::Button* button = nullptr;
};

}  // namespace

TEST_F(ModulesCheckTest, HoldsTheTourWhileModulesAreMissing) {
  check->requirement = 0x1 | 0x2 | (1u << 8);  // motors 0 and 1, the matrix
  engine::Scene::RunStartPoint();
  EXPECT_FALSE(panel->activeSelf());  // every module counts as present until a report
  EXPECT_TRUE(tour->enabled());
  // Bits 0, 1 and 8 are required, so just those three icons are shown; the others stay hidden.
  for (int i = 0; i < ModulesCheck::kIcons; ++i) EXPECT_EQ(Icon(i)->gameObject()->activeSelf(), i <= 1 || i == 8) << i;

  // Only motor 0 is present, so bits 1 and 8 of the requirement are still missing.
  Configuration(0x1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(tour->enabled());
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(Icon(0)->sprite(), check->moduleOn);
  EXPECT_EQ(Icon(1)->sprite(), check->moduleOff);
  EXPECT_EQ(Icon(8)->sprite(), check->moduleOff);

  Configuration(0x103);
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(panel->activeSelf());  // met, but the child presses continue
  EXPECT_FALSE(tour->enabled());
  check->Continue();
  EXPECT_TRUE(tour->enabled());
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ModulesCheckTest, TestsTheWholeMask) {
  check->requirement = std::uint64_t{1} << 40;  // a module above the low 32 bits
  engine::Scene::RunStartPoint();
  // All the low 32 bits are set but bit 40 is not. A test cut to 32 bits would see a requirement
  // of zero and pass by mistake.
  Configuration(0xFFFFFFFF);
  EXPECT_FALSE(check->RequirementMet());
  EXPECT_TRUE(panel->activeSelf());
  Configuration(std::uint64_t{1} << 40);
  EXPECT_TRUE(check->RequirementMet());
}

TEST_F(ModulesCheckTest, IconsStandInOneOrTwoRows) {
  const struct {
    int n;
    std::vector<engine::Vector2> at;  // in units of spacing
  } cases[] = {
      {1, {{0, 0}}},
      {3, {{-1, 0}, {0, 0}, {1, 0}}},
      {4, {{-1.5f, 0}, {-0.5f, 0}, {0.5f, 0}, {1.5f, 0}}},
      {5, {{-1, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}},
      {6, {{-1, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-1, -0.5f}, {0, -0.5f}, {1, -0.5f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    for (int k = 0; k < c.n; ++k) {
      // Up to four icons share one row, and five or six split with three on top. For k = 4 of n =
      // 5 the icon is second of two in the lower row: 0.5 * 2 gives x = 1, and -0.5 * 2 gives y =
      // -1.
      engine::Vector2 p = ModulesCheck::IconPosition(k, c.n, 2);
      EXPECT_FLOAT_EQ(p.x, c.at[static_cast<std::size_t>(k)].x * 2);
      EXPECT_FLOAT_EQ(p.y, c.at[static_cast<std::size_t>(k)].y * 2);
    }
  }
  // On the screen: five needed modules, placed every frame among the shown icons only.
  check->requirement = 0x1F;
  engine::Scene::RunStartPoint();
  EXPECT_FLOAT_EQ(At(0).x, -100);
  EXPECT_FLOAT_EQ(At(0).y, 50);
  EXPECT_FLOAT_EQ(At(4).x, 50);
  EXPECT_FLOAT_EQ(At(4).y, -50);
  // Icons 0, 1, 3 and 4 remain, so icon 3 is now third of four: x = 0.5 * 100 = 50. The update has
  // to lay the row out again for this to show.
  Icon(2)->gameObject()->SetActive(false);
  engine::Scene::RunUpdate();
  EXPECT_FLOAT_EQ(At(3).x, 50);  // four left: one row
  EXPECT_FLOAT_EQ(At(3).y, 0);
}

TEST_F(ModulesCheckTest, HoldsTheTourBuiltUnderItsLayerAfterItWasMade) {
  // A tutorial's tour wakes with its layer, after the check is made: the check finds it when it
  // starts, and leaves another tour of the screen alone.
  check->scenario.Reset();
  engine::GameObject* layer = engine::GameObject::Create("layer");
  check->tourLayer = layer->ref();
  auto* own = engine::GameObject::Create("tutorial", layer)->AddComponent<SwitchTour>();
  check->requirement = 0x1;
  engine::Scene::RunStartPoint();
  // Bit 1 is present but bit 0 is required, so the check must hold the tour it found under the
  // layer.
  Configuration(0x2);
  EXPECT_FALSE(own->enabled());
  EXPECT_TRUE(tour->enabled());
}
