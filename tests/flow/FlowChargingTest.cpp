// The charging overlay as the child meets it on an editor: while the connected robot reports
// charging or external power it covers the flow screen, says what to do for the robot's
// generation, and Disconnect leads back to the hub; on battery again the screen is back.
#include <gmock/gmock.h>

#include "FlowScreenFixture.h"
#include "app/VuDoziv.h"
#include "support/TapTargets.h"

namespace flowtest {
namespace {

using ::testing::IsEmpty;

class FlowChargingTest : public FlowScreenTest {
protected:
  static bool Shown(const std::string& name) { return Find(name) != nullptr; }
  static engine::GameObject* InOverlay(const std::string& name) {
    auto* overlay = Find("Charging");
    return overlay ? overlay->FindDeep(name) : nullptr;
  }
};

TEST_P(FlowChargingTest, CoversTheEditorWhileTheRobotCharges) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0));
  Open(flow::kScreenName);
  Frames(2);
  ASSERT_NE(Workspace(), nullptr);
  EXPECT_FALSE(Shown("Charging"));

  robot()->SetBattery(70, 2);  // the charger goes in
  ASSERT_TRUE(RunUntil([] { return Shown("Charging"); }, 2));
  EXPECT_EQ(Find("Back"), nullptr) << "the editor below is hidden";
  EXPECT_NE(InOverlay("NewHelp"), nullptr);
  EXPECT_FALSE(InOverlay("OldHelp")->activeSelf());
  EXPECT_EQ(InOverlay("Name")->GetComponent<engine::Text>()->text(), ZukiPlugin::LastName());
  // The battery fills a step a second.
  auto* level = InOverlay("Level")->GetComponent<engine::Image>();
  const float before = level->fillAmount();
  Seconds(1);
  EXPECT_NE(level->fillAmount(), before);
  EXPECT_THAT(testsupport::TapTargetViolations(), IsEmpty());
  Screenshot("charging");

  robot()->SetBattery(72, 3);  // external power: still covered
  Seconds(0.2);
  EXPECT_TRUE(Shown("Charging"));
  robot()->SetBattery(72, 1);  // unplugged: the editor again
  ASSERT_TRUE(RunUntil([] { return !Shown("Charging"); }, 2));
  EXPECT_NE(Find("Back"), nullptr);
}

TEST_P(FlowChargingTest, FirstGenerationHelpThenDisconnectGoesToTheHub) {
  sim::SimConfig config = testsupport::QuickRobot(1);
  config.batteryMode = 3;
  ConnectRobot(config);
  Open(flow::kScreenName);
  ASSERT_TRUE(RunUntil([] { return Shown("Charging"); }, 2));
  EXPECT_TRUE(InOverlay("OldHelp")->activeSelf());
  EXPECT_FALSE(InOverlay("NewHelp")->activeSelf());
  Screenshot("charging-first-generation");
  Tap(InOverlay("Disconnect"));
  ASSERT_TRUE(RunUntil([] { return engine::Scene::currentScreen() == "vu_doziv"; }, 2));
  Frames(3);
  EXPECT_EQ(ZukiPlugin::ConnectionState(), 0);
  EXPECT_FALSE(Shown("Charging")) << "the hub has no overlay of its own";
}

INSTANTIATE_TEST_SUITE_P(Styles, FlowChargingTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

}  // namespace
}  // namespace flowtest
