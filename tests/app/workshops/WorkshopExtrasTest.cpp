// What an open workshop adds to the editor screen: the hint at its start control, and the rules
// panel of the light roller.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/workshops/WorkshopExtras.h"
#include "app/workshops/WorkshopServices.h"
#include "engine/scene/Scene.h"
#include "handover/Handover.h"
#include "support/ScreenTest.h"
#include "ui/kit/Build.h"
#include "ui/kit/Screen.h"

namespace {

class WorkshopExtrasTest : public testsupport::ScreenTest {
protected:
  WorkshopExtrasTest()
      : ScreenTest([] {
          // The start button is built before the extras are added, because the hint points at it.
          engine::Scene::RegisterScreen("editor", [] {
            auto* root = kit::ScreenCanvas({.name = "Editor"});
            kit::Button(root, {.name = "Start", .text = kit::Text::Plain("Start")});
            workshops::AddWorkshopExtras(root);
          });
        }) {}
  void SetUp() override {
    ScreenTest::SetUp();
    // Hints are recorded instead of shown, so the test can read each request's text key, size and
    // placement.
    workshops::InstallHints([this](const workshops::HintRequest& h) { hints.push_back(h); });
  }
  std::vector<workshops::HintRequest> hints;
};

TEST_F(WorkshopExtrasTest, AWorkshopGetsTheHintAndOnlyTheRollerItsRules) {
  const struct {
    std::optional<std::string> workshop;
    bool hint, rules;
  } cases[] = {{std::nullopt, false, false}, {"Race Car", true, false}, {"Light Roller", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.workshop.value_or("none"));
    // The recorder outlives each case, so without this the roller would also count the race car's
    // hint.
    hints.clear();
    // Set before the screen opens: the extras receive only the root, and take the workshop from
    // this hand-over while the screen is built.
    handover::workshop = c.workshop;
    Open("editor");
    // Must stop the test on a mismatch, since hints[0] is read next.
    ASSERT_EQ(hints.size(), c.hint ? 1u : 0u);
    if (c.hint) {
      EXPECT_EQ(hints[0].textKey, "workshop.hint_run");
      EXPECT_EQ(hints[0].size, (engine::Vector2{420, 250}));
      EXPECT_EQ(hints[0].position, (engine::Vector2{1, 0.7f}));
      EXPECT_EQ(hints[0].offset, (engine::Vector2{-120, -55}));
      ASSERT_NE(hints[0].target.Get(), nullptr);
      EXPECT_EQ(hints[0].target.Get()->gameObject()->name(), "Start");
    }
    // The race car case shows that an open workshop alone does not bring the rules panel.
    EXPECT_EQ(Find("RollerRules") != nullptr, c.rules);
  }
}

}  // namespace
