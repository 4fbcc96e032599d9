// The robot status components: the older panel, the charging overlay, the low-battery banner,
// the Wi-Fi dialog and the version widgets.
#include <gtest/gtest.h>

#include <limits>

#include "HubFixture.h"
#include "app/RobotStatusDisplays.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/notifications/Notification.h"

namespace apptest {
namespace {

using Displays = HubTest;

// Both updates are called straight on the component, so this test needs no robot. The two levels
// sit on either side of the picture change: 20 still takes the low sprite, 21 already takes the
// high one.
TEST_F(Displays, OlderPanelShowsBatteryChargingAndModules) {
  auto* panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel");
  RobotStatus::View view;
  auto low = std::make_shared<engine::Sprite>(), high = std::make_shared<engine::Sprite>();
  view.batteryLow = low;
  view.batteryHigh = high;
  auto* image = engine::GameObject::CreateWith<engine::RectTransform>("Battery", panel)->AddComponent<engine::Image>();
  view.batteryCapacity = image->ref<engine::Image>();
  view.batteryLevel = engine::GameObject::CreateWith<engine::RectTransform>("Level", panel)->AddComponent<engine::Text>()->ref<engine::Text>();
  view.charging = engine::GameObject::CreateWith<engine::RectTransform>("Charging", panel)->AddComponent<engine::Image>()->ref<engine::Image>();
  for (int i = 0; i < 17; ++i) view.moduleIcons.push_back(engine::GameObject::Create("Icon" + std::to_string(i), panel)->ref());
  auto* status = panel->AddComponent<RobotStatus>(view);

  status->UpdateBattery(20, 3);
  EXPECT_EQ(image->sprite(), low);
  EXPECT_EQ(status->view().batteryLevel->text(), "20%");
  EXPECT_FALSE(status->view().charging->gameObject()->activeSelf());  // mode 3 is not charging here
  // One point more changes the picture, and mode 2 is the one that switches the charging sign on.
  status->UpdateBattery(21, 2);
  EXPECT_EQ(image->sprite(), high);
  EXPECT_TRUE(status->view().charging->gameObject()->activeSelf());

  // Motor 1, the matrix (byte 1 bit 0) and the motion sensor (byte 2 bit 1).
  status->ZukiConfigurationChanged({0x01, 0x01, 0x02});
  // The icon index is not simply byte times 8 plus bit: byte 1 bit 0 lights icon 8, yet byte 2 bit
  // 1 lights icon 16, not 17. The loop checks all seventeen, so an icon lit by mistake fails as
  // well.
  for (int i = 0; i < 17; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(status->view().moduleIcons[static_cast<std::size_t>(i)]->activeSelf(), i == 0 || i == 8 || i == 16);
  }
}

TEST_F(Displays, OlderPanelSlidesInAndRenamesTheRobot) {
  MakeRobot();
  // EndRename below opens the "connection" screen, which has to be registered by then.
  hub::RegisterAppScreens();
  ZukiPlugin::StartScan();  // the plug-in learns the robot's name from its advertisement
  Seconds(0.5);
  ZukiPlugin::StopScan();
  ZukiPlugin::ConnectDevice("sim-0001");
  ASSERT_TRUE(RunUntil([this] { return robot()->Ready(); }));
  // The robot drops frames that arrive before it is ready, so the handshake waits for Ready rather
  // than for the connection alone.
  ConnectionManager::SendHandshake();
  Frames(8);
  auto* panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel");
  // The shown panel is expected at x 300, equal to this width, and the hidden one back at 0.
  panel->rectTransform<engine::RectTransform>()->SetSizeDelta({300, 600});
  auto* backdrop = engine::GameObject::Create("Backdrop");
  // Off at the start, so that the check after Show proves that Show switched it on.
  backdrop->SetActive(false);
  auto* fieldObject = engine::GameObject::CreateWith<engine::RectTransform>("Name", panel);
  auto* field = fieldObject->AddComponent<engine::InputField>();
  field->textComponent = engine::GameObject::CreateWith<engine::RectTransform>("Text", fieldObject)->AddComponent<engine::Text>()->ref<engine::Text>();
  RobotStatus::View view;
  view.tapToHide = backdrop->ref();
  view.name = field->ref<engine::InputField>();
  // No frame runs between adding the component and the two checks, so the name and the limit of 16
  // characters must be set while it is being added.
  auto* status = panel->AddComponent<RobotStatus>(view);
  EXPECT_EQ(field->text(), "SimRobot");
  EXPECT_EQ(field->characterLimit, 16);

  status->Show(true);
  Seconds(0.6);
  EXPECT_TRUE(backdrop->activeSelf());
  EXPECT_FLOAT_EQ(panel->rectTransform<engine::RectTransform>()->anchoredPosition().x, 300);
  // The panel is shown at this point, so Toggle has to hide it. The 0.6 seconds let the slide
  // finish before its end position is compared.
  status->Toggle();
  Seconds(0.6);
  EXPECT_FALSE(backdrop->activeSelf());
  EXPECT_FLOAT_EQ(panel->rectTransform<engine::RectTransform>()->anchoredPosition().x, 0);

  // Ending the rename passes the new name to the plug-in, drops the connection (state 0) and leads
  // to the connection screen, where the robot can be chosen again.
  status->StartRename();
  field->SetText("Zed");
  status->EndRename();
  Frames(4);
  EXPECT_EQ(ZukiPlugin::LastName(), "Zed");
  EXPECT_EQ(ZukiPlugin::ConnectionState(), 0);
  EXPECT_EQ(engine::Scene::currentScreen(), "connection");
}

TEST_F(Displays, ChargingOverlayOnlyForAConnectedRobotOnPower) {
  auto& robot = MakeRobot();
  // A second canvas, to show that the overlay switches the others off while it is up and gives
  // them back afterwards.
  auto* other = engine::GameObject::CreateWith<engine::RectTransform>("Other")->AddComponent<engine::Canvas>();
  auto* overlayObject = engine::GameObject::CreateWith<engine::RectTransform>("Overlay");
  auto* overlay = overlayObject->AddComponent<engine::Canvas>();
  overlayObject->SetActive(false);
  ChargingScreen::View view;
  view.canvas = overlay->ref<engine::Canvas>();
  // The component sits on an object of its own, not on the overlay it switches, so hiding the
  // overlay does not switch off the component that must show it again.
  engine::GameObject::Create("Charging")->AddComponent<ChargingScreen>(view);
  Frames(1);
  // The message goes straight into the parser, 50 percent in mode 3, so the power condition holds
  // while the connection condition does not.
  ZukiInterface::ParseCommand(0x10, {50, 3});
  Frames(1);  // on power, no robot connected
  EXPECT_FALSE(overlayObject->activeSelf());
  // Hidden, it asks for no frame: the window rests.
  EXPECT_EQ(engine::FrameDemand::Due(), std::numeric_limits<double>::infinity());

  ZukiPlugin::ConnectDevice("sim-0001");
  ASSERT_TRUE(RunUntil([] { return ZukiPlugin::ConnectionState() == 2; }));
  // The same reading as before, now over a connection. Mode 3 counts as power for this overlay,
  // although the older panel shows its charging sign for 2 and not for 3.
  robot.SetBattery(50, 3);
  Frames(4);
  EXPECT_TRUE(overlayObject->activeSelf());
  EXPECT_FALSE(other->gameObject()->activeSelf());
  // Shown, its battery fills a step a second, so it asks for the next step.
  EXPECT_LE(engine::FrameDemand::Due(), engine::Time::UnscaledTime() + 1.0 + 1e-6);
  robot.SetBattery(50, 1);
  Frames(4);
  EXPECT_FALSE(overlayObject->activeSelf());
  EXPECT_TRUE(other->gameObject()->activeSelf());
}

TEST_F(Displays, LowBatteryAlertBecomesABanner) {
  auto& robot = MakeRobot();
  OpenHub();
  ZukiPlugin::ConnectDevice("sim-0001");
  ASSERT_TRUE(RunUntil([] { return ZukiPlugin::ConnectionState() == 2; }));
  // The banner's text names a fixed 20%, not the reading: the robot reports 15 here.
  robot.SetBattery(15, 1);
  Frames(8);
  // An ASSERT, because the next line reads the first banner and must not run on an empty list.
  ASSERT_EQ(Banners().size(), 1u);
  EXPECT_EQ(Banners()[0], "<b>Low battery robot</b>\n20% of battery remaining");
}

TEST_F(Displays, WiFiStatusTexts) {
  // Statuses 0 to 4 have words; a number beyond them, such as 7, is shown as its digits.
  const std::pair<int, const char*> cases[] = {{0, "unknown"}, {1, "disconnected"}, {2, "connecting"}, {3, "connected"}, {4, "error"}, {7, "7"}};
  for (auto [status, text] : cases) EXPECT_EQ(WiFiDialog::StatusText(static_cast<std::uint8_t>(status)), text);
}

TEST_F(Displays, VersionPicturesAndVisibility) {
  const std::vector<std::string> versions = {"2.0.0", "3.0.0"};
  // Entry counts the listed versions that are not above the given one: 2.5.9 has reached 2.0.0 but
  // not 3.0.0, which gives 1. Two versions therefore choose among three entries, 0 to 2.
  EXPECT_EQ(ImageZukiVersion::Entry(versions, "1.9.9"), 0u);
  EXPECT_EQ(ImageZukiVersion::Entry(versions, "2.0.0"), 1u);
  EXPECT_EQ(ImageZukiVersion::Entry(versions, "2.5.9"), 1u);
  EXPECT_EQ(ImageZukiVersion::Entry(versions, "3.0.0"), 2u);
  EXPECT_EQ(ImageZukiVersion::Entry(versions, "3.1.9"), 2u);
  EXPECT_THROW(ImageZukiVersion::Entry(versions, "abc"), std::invalid_argument);

  auto* object = engine::GameObject::Create("Visible");
  // Inactive while the component is added, so that it wakes only after its comparison has been
  // set.
  object->SetActive(false);
  auto* visible = object->AddComponent<FirmwareVersionVisible>();
  visible->comparison = FirmwareVersionVisible::ComparisonPredicate::LessThan;
  object->SetActive(true);  // awake: the cached "3.1.9" is not below "3.1.9"
  EXPECT_FALSE(object->activeSelf());
  // The body is the version's characters. 2.5.9 is below 3.1.9, so the object returns, which means
  // the component still hears the version event while its object is inactive.
  ZukiInterface::ParseCommand(0x07, {'2', '.', '5', '.', '9'});
  Frames(1);
  EXPECT_TRUE(object->activeSelf());

  // A version that does not parse breaks only that widget: the event logs it and goes on.
  engine::LogCapture log;
  ZukiInterface::ParseCommand(0x07, {'x'});
  Frames(1);
  EXPECT_TRUE(log.ContainsPrefix("Exception in SafeInvoke: "));
}

}  // namespace
}  // namespace apptest
