// The factory windows over the real link to the simulated robot: the end-of-line test's battery
// step, its upload through the block's access point and its version rules, the motor board's
// clamped speeds, the service panel's mount toggle.
#include "FirmwareFixture.h"
#include "app/firmware/ConfigWindow.h"
#include "app/firmware/FactoryScreen.h"
#include "app/firmware/NewTestScenario.h"
#include "app/firmware/TestNewBoard.h"
#include "link/ZukiPlugin.h"

using namespace firmwaretest;

namespace {

class FactoryTest : public FirmwareTest {
protected:
  // A generation-2 block below 2.2.0 (its access point is "ZUKI-OTA"), connected, then the
  // factory screen loaded as the app's --factory option does.
  void OpenFactory(const std::string& version) {
    auto config = testsupport::QuickRobot(2);
    config.version = version;
    config.updateHost = "127.0.0.1";
    config.updatePort = FreeLoopbackPort();
    config.installTime = 1;
    auto& settings = firmware::FirmwareSettings::Current().accessPoint;
    settings.host = "127.0.0.1";
    settings.port = config.updatePort;
    ConnectedHub(config);
    firmware::RegisterFactoryScreen();
    engine::Scene::LoadScreen(firmware::FactoryScreenName);
    Frames(3);
    scenario_ = engine::Scene::FindObjectOfType<firmware::NewTestScenario>(true);
    ASSERT_NE(scenario_, nullptr);
    Seconds(0.2);
  }
  firmware::NewTestScenario* scenario_ = nullptr;
};

TEST_F(FactoryTest, BlockIsTestedUpdatedAndSentToItsLongRun) {
  OpenFactory("2.1.0");
  const auto& v = scenario_->view();
  EXPECT_FALSE(Interactable(v.batteryButtonDone));  // one report on battery so far
  robot()->SetBattery(80, 1);
  Seconds(0.2);
  EXPECT_FALSE(Interactable(v.batteryButtonDone));
  robot()->SetBattery(80, 3);
  Seconds(0.2);
  ASSERT_TRUE(Interactable(v.batteryButtonDone));
  EXPECT_TRUE(v.wifiSettingsButton.Get()->gameObject()->activeInHierarchy() == false);  // not yet on the firmware step
  Tap("BatteryDone");
  EXPECT_TRUE(scenario_->uploading());
  Tap("WiFiSettings");
  Seconds(0.3);
  robot()->JoinAccessPoint();  // the tester joins by hand
  ASSERT_TRUE(RunUntil([&] { return scenario_->updateStarted(); }, 10));
  EXPECT_EQ(TextOf(v.otaLabel), "Updating...");
  Seconds(3.5);  // the block installs and advertises again; the tester connects it
  ZukiPlugin::ConnectDevice("sim-0001");
  ASSERT_TRUE(RunUntil([&] { return TextOf(v.otaLabel) == "更新成功 - update successful"; }, 20));
  EXPECT_TRUE(v.longTermTestButton.Get()->gameObject()->activeSelf());
  Tap("LongTest");
  Frames(3);
  EXPECT_EQ(Sent(0x08), (std::vector<std::vector<std::uint8_t>>{{100}}));
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

// The version rules: a first report of the newest skips the upload; a repeat changes nothing; a
// later wrong one asks to try again.
TEST_F(FactoryTest, VersionReportsDecideTheLabel) {
  OpenFactory("2.5.8");
  const auto& v = scenario_->view();
  EXPECT_EQ(TextOf(v.otaLabel), "连接 ZUKI-OTA - join ZUKI-OTA");  // a first old version shows nothing
  EXPECT_FALSE(v.longTermTestButton.Get()->gameObject()->activeSelf());
  scenario_->FirmwareVersionEvent("2.5.7");
  EXPECT_EQ(TextOf(v.otaLabel), "更新不成功，请再试一次 - update not successful, try again!");
  v.spinner.Get()->SetActive(true);
  scenario_->FirmwareVersionEvent("2.5.7");
  EXPECT_TRUE(v.spinner.Get()->activeSelf());  // the same text again: nothing at all
  scenario_->FirmwareVersionEvent("2.5.9");
  EXPECT_EQ(TextOf(v.otaLabel), "更新成功 - update successful");
}

TEST_F(FactoryTest, MotorSpeedsAreClampedAndTargetsStopTheMotor) {
  OpenFactory("2.5.9");
  auto* board = engine::Scene::FindObjectOfType<firmware::TestNewBoard>(true);
  ASSERT_NE(board, nullptr);
  board->RunMotor(9);  // no such motor
  // The first motor's speed slider ranges -100..100: widened here, as a differently built board might.
  auto* speed = board->view().speeds[0].Get();
  speed->SetMaxValue(300);
  speed->SetValue(300);
  board->RunMotor(0);
  board->MagicMotorValueChanged(0, 5);
  Frames(3);
  const auto sent = Sent(0x50);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (std::vector<std::uint8_t>{0, 100}));  // not 300 wrapped to 44
  EXPECT_EQ(sent[1], (std::vector<std::uint8_t>{0, 0}));    // the target 0 is reached
}

TEST_F(FactoryTest, ServicePanelTogglesTheDrive) {
  OpenFactory("2.5.9");
  auto* config = engine::Scene::FindObjectOfType<firmware::ConfigWindow>(true);
  ASSERT_NE(config, nullptr);
  Tap("Mount");
  Tap("Mount");
  Tap("Install");
  Frames(3);
  EXPECT_EQ(Sent(0x04), (std::vector<std::vector<std::uint8_t>>{{1}, {0}}));
  EXPECT_EQ(Sent(0x03), (std::vector<std::vector<std::uint8_t>>{{1, 1}}));
  EXPECT_FALSE(config->mounted());
  config->Show(true);
  config->Show(true);
  EXPECT_EQ(config->tweensStarted(), 1);
}

}  // namespace

// The tester's messages are Chinese followed by English whatever the app's language, and their
// Chinese glyphs come from the fallback font.
TEST_F(FactoryTest, MessagesAreChineseThenEnglishInEitherLanguage) {
  SetLanguage(Zukiworks::Localization::Language::German);
  OpenFactory("2.1.0");
  const auto& v = scenario_->view();
  EXPECT_EQ(TextOf(v.otaLabel), "连接 ZUKI-OTA - join ZUKI-OTA");
  auto* hint = Find("Hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->GetComponent<engine::Text>()->text(), "电池 - report once on battery, once on power");
  Screenshot("factory-de");
}
