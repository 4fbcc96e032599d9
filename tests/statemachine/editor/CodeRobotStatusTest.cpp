// The robot's status layer over the code screen, as the app lays it on every screen it opens: a
// program's notification shows its banner below the top bar; a lost link is announced, the robot
// is found again and the running program starts over; a robot that stays away leaves the child's
// work as it was; a module plugged in shows its banner.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "app/ReconnectionManager.h"
#include "app/RobotStatusLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/plugin/TcpPluginBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeScreenFixture.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "sim/SimTcpServer.h"
#include "support/TcpRobotProgram.h"
#include "support/ScreenGeometry.h"
#include "support/TapTargets.h"
#include "ui/notifications/Notification.h"

namespace {

constexpr const char* kMessage = "Hello, robot!";
constexpr const char* kLost = "<b>Your robot was disconnected</b>\nMake sure the main block is ON.";

class CodeRobotStatus : public codetest::CodeScreenFixture {
protected:
  void SetUp() override {
    CodeScreenFixture::SetUp();
    hub::InstallRobotStatusLayer();  // as the app's start-up does
  }

  // The code screen with one state: an endless motor, so the program runs until stopped, and a
  // notification with the child's message.
  void OpenWithProgram() {
    Connect();
    Open(CodeScreen::kName);
    DragFromDock(Dock::Movement, "Dock action motor", At(0.6f, 0.5f));
    ASSERT_EQ(States().size(), 1u);
    DragFromDock(Dock::Specials, "Dock action notification", Screen(States()[0]));
    ASSERT_EQ(States()[0]->GetComponent<ActionContainer>()->Count(), 2);
    DataHolder* note = nullptr;
    for (DataHolder* h : engine::Scene::FindObjectsOfType<DataHolder>())
      if (h->kind() == "notification") note = h;
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->SetSaved("message", kMessage));  // what the child typed in the tile's settings
    engine::Scene::FindObjectOfType<MoveDataHolder>()->SetDistance(MoveDataHolder::MOTOR_MAX_DISTANCE);  // the dial turned to ∞
    engine::Scene::FindObjectOfType<Dock>()->HightlightCategory(-1);
    Seconds(0.4);
  }
  static ReconnectionManager* Reconnection() { return engine::Scene::FindObjectOfType<ReconnectionManager>(true); }
  // The texts of the banners shown or on their way in.
  static std::vector<std::string> Banners() {
    std::vector<std::string> out;
    for (auto* n : engine::Scene::FindObjectsOfType<Notification>(true))
      if (n->visible() && !n->gameObject()->IsDestroying()) out.push_back(n->view().text->text());
    return out;
  }
  static int Shown(const std::string& text) { return static_cast<int>(std::ranges::count(Banners(), text)); }
  static Notification* Banner(const std::string& text) {
    for (auto* n : engine::Scene::FindObjectsOfType<Notification>(true))
      if (n->visible() && n->view().text->text() == text) return n;
    return nullptr;
  }
  // The banner's card lies below the top bar, clear of its buttons.
  static void ExpectBelowTheTopBar(const Notification* banner) {
    ASSERT_NE(banner, nullptr);
    const auto card = banner->view().body->GetWorldCorners();
    const auto bar = dynamic_cast<const engine::RectTransform&>(Find("TopBar")->transform()).GetWorldCorners();
    EXPECT_LE(card[1].y, bar[0].y + 0.5f) << "the card's top edge is under the bar's bottom edge";
  }
  // Run commands that stop the robot's program.
  int StopCommands() const {
    int n = 0;
    for (const auto& f : robot()->Received()) n += f.command == 0x30 && f.body == std::vector<std::uint8_t>{0};
    return n;
  }
};

TEST_P(CodeRobotStatus, AProgramsNotificationShowsItsBannerBelowTheTopBar) {
  ASSERT_NO_FATAL_FAILURE(OpenWithProgram());
  EXPECT_TRUE(Banners().empty());
  Tap("StartButton");
  ASSERT_TRUE(RunUntil([] { return Shown(kMessage) == 1; }, 2));
  Seconds(0.6);  // slid in
  ExpectBelowTheTopBar(Banner(kMessage));
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  Screenshot("code-banner-notification");
  // A passing notice: gone by itself after its 2 s and the slide out.
  Seconds(2.5);
  EXPECT_EQ(Shown(kMessage), 0);
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

TEST_P(CodeRobotStatus, ALostLinkIsAnnouncedTheRobotReconnectedAndTheProgramStartedOver) {
  ASSERT_NO_FATAL_FAILURE(OpenWithProgram());
  Tap("StartButton");
  ASSERT_TRUE(RunUntil([] { return Shown(kMessage) == 1; }, 2));
  Seconds(3);
  ASSERT_TRUE(Workspace()->Running());

  engine::LogCapture log;
  robot()->DropLink(2.0);
  ASSERT_TRUE(RunUntil([] { return ZukiPlugin::ConnectionState() == ZukiPlugin::StateDisconnected; }));
  Seconds(0.6);
  EXPECT_EQ(Banners(), std::vector<std::string>{kLost});
  ExpectBelowTheTopBar(Banner(kLost));
  Screenshot("code-banner-lost-link");
  EXPECT_TRUE(Reconnection()->reconnecting());
  EXPECT_TRUE(Workspace()->Running()) << "a lost link does not stop the program";

  EXPECT_FALSE(log.Contains("Stopping program"));
  ASSERT_TRUE(RunUntil([] { return !Reconnection()->reconnecting(); }, 10));
  EXPECT_EQ(ZukiPlugin::ConnectionState(), ZukiPlugin::StateConnected);
  // Stopped and started again from its start state, on the robot as in the editor.
  EXPECT_TRUE(log.Contains("reconnected!"));
  EXPECT_TRUE(log.Contains("Stopping program"));
  EXPECT_TRUE(log.Contains("Running program"));
  EXPECT_EQ(StopCommands(), 1);
  EXPECT_TRUE(Workspace()->Running());
  Seconds(0.6);
  // The handshake's configuration report has come in by now: the same modules keep the run going.
  EXPECT_TRUE(Workspace()->Running());
  EXPECT_EQ(log.Count("Stopping program"), 1);
  EXPECT_EQ(Shown(kLost), 0) << "the loss is over";
  EXPECT_EQ(engine::Scene::currentScreen(), CodeScreen::kName);
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

TEST_P(CodeRobotStatus, ARobotThatStaysAwayLeavesTheChildsWorkAndStopsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(OpenWithProgram());
  Tap("StartButton");
  Frames(3);
  ASSERT_TRUE(Workspace()->Running());
  robot()->DropLink(-1);
  ASSERT_TRUE(RunUntil([] { return Reconnection()->reconnecting(); }));
  const double deadline = Reconnection()->deadline();
  while (engine::Time::FrameTime() <= deadline) Frames(1);
  Frames(2);
  EXPECT_FALSE(Reconnection()->reconnecting());
  EXPECT_FALSE(Workspace()->Running()) << "nothing runs without the robot";
  EXPECT_EQ(engine::Scene::currentScreen(), CodeScreen::kName) << "the editor stays open";
  ASSERT_EQ(States().size(), 1u);
  EXPECT_EQ(States()[0]->GetComponent<ActionContainer>()->Count(), 2) << "the program is all there";
  EXPECT_TRUE(Session()->changed()) << "and still to be saved";
  EXPECT_EQ(Banners(), std::vector<std::string>{kLost}) << "the banner keeps saying where the robot is";
  // The child closes it.
  Tap(Banner(kLost)->view().cross);
  Seconds(0.6);
  EXPECT_TRUE(Banners().empty());
}

TEST_P(CodeRobotStatus, AModulePluggedInWhileEditingShowsItsBanner) {
  const std::uint64_t servo = Module::BitmaskForType(ModuleType::Servo, 0);
  Connect();
  Open(CodeScreen::kName);
  Seconds(1);
  EXPECT_TRUE(Banners().empty()) << "the modules already there raise nothing when the screen opens";
  robot()->SetModules(static_cast<std::uint64_t>(ZukiInterface::configInt()) | servo);
  ASSERT_TRUE(RunUntil([] { return Banners().size() == 1; }, 2));
  EXPECT_EQ(Banners()[0], "");
  Seconds(0.6);
  Notification* banner = Banner("");
  ExpectBelowTheTopBar(banner);
  // The module's picture, the text, then what the servo makes possible, numbered.
  std::vector<std::string> row;
  const auto* layout = banner->view().layout.Get();
  for (int i = 0; i < layout->gameObject()->childCount(); ++i) row.push_back(layout->gameObject()->child(i)->name());
  EXPECT_EQ(row, (std::vector<std::string>{"Icon", "Text", "Icon"}));
  auto* number = layout->gameObject()->child(2)->FindDeep("Index");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetComponent<engine::Text>()->text(), "0");
  // With no text the two pictures sit side by side instead of at the row's two ends.
  EXPECT_FALSE(layout->gameObject()->child(1)->activeSelf());
  const auto module = testsupport::VisibleScreenRect(*layout->gameObject()->child(0));
  const auto action = testsupport::VisibleScreenRect(*layout->gameObject()->child(2));
  ASSERT_TRUE(module && action);
  EXPECT_LT(action->xMin() - module->xMax(), module->width) << "the action's picture follows the module's";
  Screenshot("code-banner-module");
  // Pulling it out raises nothing.
  Seconds(3);
  robot()->SetModules(static_cast<std::uint64_t>(ZukiInterface::configInt()) & ~servo);
  Seconds(1);
  EXPECT_TRUE(Banners().empty());
}

// The code screen on a robot program reached over loopback TCP, running an endless program.
class CodeOverTcp : public testsupport::WithTcpRobotProgram<CodeRobotStatus> {
protected:
  // Connects as the connection page does, then builds and starts the endless program.
  void ConnectAndRun() {
    ASSERT_NO_FATAL_FAILURE(ConnectOverTcp());
    Open(CodeScreen::kName);
    DragFromDock(Dock::Movement, "Dock action motor", At(0.6f, 0.5f));
    ASSERT_EQ(States().size(), 1u);
    engine::Scene::FindObjectOfType<MoveDataHolder>()->SetDistance(MoveDataHolder::MOTOR_MAX_DISTANCE);
    Tap("StartButton");
    ASSERT_TRUE(RunUntilReal([this] { return Motors(server_->Robot()) > 0; }));
    ASSERT_TRUE(Workspace()->Running());
  }
  static bool IsMotor(const sim::ReceivedFrame& f) { return f.command == 0xA0; }
  // Motor commands the robot program received.
  static int Motors(sim::SimRobot& robot) {
    int n = 0;
    for (const auto& f : robot.Received()) n += IsMotor(f);
    return n;
  }

  static inline const std::uint64_t kModules = kTwoMotors | Module::BitmaskForType(ModuleType::LedRgb, 0);
};

TEST_P(CodeOverTcp, ARobotProgramBackWithinTheTimeKeepsTheProgramRunning) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(0, kModules));
  ASSERT_NO_FATAL_FAILURE(ConnectAndRun());
  engine::LogCapture log;
  ASSERT_TRUE(AwayAndBack(12, kModules));
  EXPECT_TRUE(log.Contains("reconnected!"));
  EXPECT_FALSE(log.Contains("reconnection timeout"));
  // Started over once, on the robot that came back, and left running after its configuration.
  RunUntilReal([] { return false; }, 0.5);
  EXPECT_EQ(log.Count("Stopping program"), 1);
  EXPECT_EQ(log.Count("Running program"), 1);
  EXPECT_TRUE(Workspace()->Running());
  EXPECT_GT(Motors(server_->Robot()), 0) << "the program's motor runs on the robot again";
  const auto& frames = server_->Robot().Received();
  const auto lastRun = std::ranges::find_if(frames.rbegin(), frames.rend(), [](const auto& f) { return f.command == 0x30; });
  ASSERT_NE(lastRun, frames.rend());
  EXPECT_TRUE(std::any_of(frames.rbegin(), lastRun, IsMotor))
      << "the last run command is the restart's, followed by the motor";
  EXPECT_EQ(server_->Robot().ErrorCount(), 0);
  Tap("StartButton");
  Frames(2);
  EXPECT_FALSE(Workspace()->Running());
}

TEST_P(CodeOverTcp, ARobotProgramBackWithOtherModulesStopsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(0, kModules));
  ASSERT_NO_FATAL_FAILURE(ConnectAndRun());
  engine::LogCapture log;
  ASSERT_TRUE(AwayAndBack(3, kModules & ~kMotor2));  // a motor pulled out meanwhile
  RunUntilReal([] { return !Workspace()->Running(); }, 1);
  EXPECT_FALSE(Workspace()->Running());
  EXPECT_EQ(log.Count("Stopping program"), 2);  // the restart's stop, then the changed modules'
}

INSTANTIATE_TEST_SUITE_P(Layouts, CodeOverTcp, ::testing::ValuesIn(testsupport::kLayoutStyles), testsupport::LayoutStyleName);
INSTANTIATE_TEST_SUITE_P(Layouts, CodeRobotStatus, ::testing::ValuesIn(testsupport::kLayoutStyles), testsupport::LayoutStyleName);

}  // namespace
