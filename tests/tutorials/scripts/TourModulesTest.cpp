// A tutorial waits for the modules its steps use: opened on a robot without its LED, the second
// tutorial shows the module check (the motors lit, the LED dim) with the tour paused and its
// continue button off; plugging the LED in lights it, and "Go on" takes the tour on.
#include "TutorialPlay.h"

#include "engine/ui/Selectable.h"
#include "link/ModulesCheck.h"
#include "tutorials/scripts/TourModules.h"
#include "tutorials/scripts/TutorialOnboarding.h"
#include "tutorials/tours/Scenario.h"

namespace {

using namespace tutorialplay;

class TourModules : public TutorialPlay {
protected:
  static ModulesCheck* Check() { return engine::Scene::FindObjectOfType<ModulesCheck>(true); }
  static bool PanelShown() { return Check() && Check()->content->activeInHierarchy(); }
  static bool Lit(int bit) { return Check()->modules[static_cast<std::size_t>(bit)]->sprite() == Check()->moduleOn; }
};

TEST_P(TourModules, TheTourWaitsUntilTheRobotCarriesItsModules) {
  engine::Preferences::SetInt(Tutorial2::kName, 0);
  const std::uint64_t motors = Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1);
  const std::uint64_t led = Module::BitmaskForType(ModuleType::LedRgb, 0);
  ConnectRobot(motors);
  OpenFromCard(Tutorial2::kName);
  ASSERT_TRUE(RunUntil([] { return PanelShown(); }, 1));
  ASSERT_NE(Script(), nullptr);
  EXPECT_FALSE(Script()->scenario()->enabled()) << "the tour is held";
  Seconds(1);
  EXPECT_FALSE(Check()->button->interactable());
  // One icon per needed module: the two motors lit, the LED dim.
  int shown = 0;
  for (int i = 0; i < ModulesCheck::kIcons; ++i) shown += Check()->modules[static_cast<std::size_t>(i)]->gameObject()->activeSelf();
  EXPECT_EQ(shown, 3);
  EXPECT_TRUE(Lit(0));
  EXPECT_TRUE(Lit(1));
  EXPECT_FALSE(Lit(6));
  Screenshot("tour-modules-missing");
  Tap(Check()->button->gameObject());
  EXPECT_TRUE(PanelShown()) << "not before the LED is there";

  robot()->SetModules(motors | led);  // the child plugs the LED in
  ASSERT_TRUE(RunUntil([] { return Check()->button->interactable(); }, 2));
  EXPECT_TRUE(Lit(6));
  EXPECT_TRUE(PanelShown()) << "a met requirement leaves the panel to the child";
  Screenshot("tour-modules-met");

  Tap(Check()->button->gameObject());
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Script()->scenario()->enabled());
  ASSERT_NO_FATAL_FAILURE(ReachStep(3));
}

TEST_P(TourModules, ARobotWithEverythingNeverSeesTheCheck) {
  engine::Preferences::SetInt(Tutorial1::kName, 0);
  Connect();
  OpenFromCard(Tutorial1::kName);
  ASSERT_TRUE(RunUntil([] { return Script() && Script()->scenario()->launched(); }));
  Frames(4);
  ASSERT_NE(Check(), nullptr);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Script()->scenario()->enabled());
}

TEST(TourModulesNeeded, EachTutorialNeedsTheModulesItsStepsUse) {
  const std::uint64_t m0 = Module::BitmaskForType(ModuleType::Motor, 0), m1 = Module::BitmaskForType(ModuleType::Motor, 1);
  const std::uint64_t led = Module::BitmaskForType(ModuleType::LedRgb, 0);
  EXPECT_EQ(tutorials::ModulesNeeded(Tutorial1::kName), m0 | m1);
  EXPECT_EQ(tutorials::ModulesNeeded(Tutorial2::kName), m0 | m1 | led);
  EXPECT_EQ(tutorials::ModulesNeeded(TutorialOnboarding::kName), m0 | led);
  EXPECT_EQ(tutorials::ModulesNeeded("no such tutorial"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TourModules, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

}  // namespace
