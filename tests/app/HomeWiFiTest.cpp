// The robot's home network as the child (or a grown-up) gives it: the robot page of a
// first-generation robot offers "Home Wi-Fi", whose dialog sends the network's name and password
// to the simulated robot, switches its Wi-Fi on and shows what it reports. A later robot, which
// never joins a home network, does not offer it. Joining a network starts no firmware update.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "support/TapTargets.h"

namespace apptest {
namespace {

using ::testing::IsEmpty;

class HomeWiFiTest : public HubStyleTest {
protected:
  static engine::InputField* Field(const std::string& name) {
    auto* o = Find(name);
    return o ? o->GetComponent<engine::InputField>() : nullptr;
  }
  static std::string TextOf(const std::string& name) {
    auto* o = Find(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "?";
  }
  // A control of the dialog by name (the hub's other dialogs use the same names).
  static engine::GameObject* InDialog(const std::string& name) {
    auto* dialog = Find("HomeWiFiDialog");
    return dialog ? dialog->FindDeep(name) : nullptr;
  }
  int Count(int command) const {
    int n = 0;
    for (int c : Commands()) n += c == command;
    return n;
  }
};

// The robot runs on battery with the newest firmware: nothing about the network it joins may
// start a download or an install.
TEST_P(HomeWiFiTest, FirstGenerationRobotJoinsTheNetworkGivenInTheDialog) {
  engine::LogCapture log;
  ConnectedHub(testsupport::QuickRobot(1));
  ASSERT_EQ(robot()->BatteryMode(), 1);
  ASSERT_NE(Find("HomeWiFi"), nullptr) << "a first-generation robot offers its home network";
  EXPECT_EQ(Find("HomeWiFiDialog"), nullptr);
  EXPECT_THAT(testsupport::TapTargetViolations(), IsEmpty());
  Screenshot("home-wifi-offered");
  Tap("HomeWiFi");
  ASSERT_NE(Find("HomeWiFiDialog"), nullptr);
  // The network this device is on is filled in; the password is typed.
  EXPECT_EQ(Field("Ssid")->text(), "HomeNet");
  Tap("Password");
  Type("secret123");
  EXPECT_EQ(Field("Password")->text(), "secret123");
  EXPECT_THAT(testsupport::TapTargetViolations(), IsEmpty());
  Screenshot("home-wifi-dialog");

  Tap("WiFiSwitch");  // the robot's Wi-Fi manager on
  Seconds(0.1);
  EXPECT_EQ(Count(0x43), 1);
  Tap(InDialog("Button"));  // send
  // The robot takes the name and password and joins: connecting, then connected.
  ASSERT_TRUE(RunUntil([&] { return robot()->WiFiStatus() == 3; }, 5));
  ASSERT_TRUE(RunUntil([&] { return TextOf("WiFiStatus") == "connected"; }, 2));
  Tap("Ask");
  Seconds(0.2);
  EXPECT_GE(Count(0x40), 1);
  EXPECT_EQ(TextOf("WiFiStatus"), "connected");
  Screenshot("home-wifi-joined");
  Seconds(8);  // longer than the robot takes for a download
  EXPECT_EQ(Count(0x03), 0) << "no firmware frame leaves the app";
  EXPECT_EQ(robot()->ErrorCount(), 0);
  // The password went to the robot only: no log line carries it.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find("secret123"), std::string::npos) << line;

  Tap(InDialog("Secondary"));  // close
  EXPECT_EQ(Find("HomeWiFiDialog"), nullptr);
}

TEST_P(HomeWiFiTest, WrongPasswordShowsTheRobotsError) {
  ConnectedHub(testsupport::QuickRobot(1));
  Tap("HomeWiFi");
  Tap("Password");
  Type("wrong");
  Tap("WiFiSwitch");
  Tap(InDialog("Button"));
  ASSERT_TRUE(RunUntil([&] { return TextOf("WiFiStatus") == "error"; }, 5));
}

TEST_P(HomeWiFiTest, LaterRobotDoesNotOfferIt) {
  ConnectedHub(testsupport::QuickRobot(3));
  EXPECT_NE(Find("Disconnect"), nullptr);
  EXPECT_EQ(Find("HomeWiFi"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Styles, HomeWiFiTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

}  // namespace
}  // namespace apptest
