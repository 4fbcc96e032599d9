// The hub: its displays of the robot, the rename rules, page selection and the firmware check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "HubFixture.h"
#include "engine/device/Screen.h"
#include "engine/storage/Preferences.h"
#include "app/StartupNotices.h"
#include "app/HubHooks.h"
#include "app/HubPages.h"
#include "app/firmware/NewFirmwareUpdate.h"
#include "app/OrreryHubParts.h"
#include "app/workshops/RobotWorkshop.h"
#include "app/workshops/WorkshopBuild.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "support/RealTimeRobot.h"
#include "support/TapTargets.h"
#include "ui/kit/Build.h"

namespace apptest {
namespace {

TEST(VuDozivRules, BatteryGaugeMovesInFifthsAndTurnsRedAtTwenty) {
  const engine::Color red = engine::Color32{0xD6, 0x3A, 0x40, 255}.ToColor(), green = engine::Color32{0x00, 0x84, 0x68, 255}.ToColor();
  struct Case {
    int capacity;
    float fill;
    bool red;
  };
  for (const Case c : {Case{0, 0, true}, {1, 0.2f, true}, {20, 0.2f, true}, {21, 0.4f, false}, {80, 0.8f, false}, {81, 1, false}, {100, 1, false}}) {
    SCOPED_TRACE(c.capacity);
    EXPECT_FLOAT_EQ(VuDoziv::BatteryFill(c.capacity), c.fill);
    EXPECT_EQ(VuDoziv::BatteryColor(c.capacity), c.red ? red : green);
  }
}

TEST(VuDozivRules, LoudnessWavesAndNames) {
  // 55 with four waves: 0, 25 and 50 are below it, 75 is not.
  EXPECT_TRUE(VuDoziv::WaveShown(2, 4, 55));
  EXPECT_FALSE(VuDoziv::WaveShown(3, 4, 55));
  EXPECT_FALSE(VuDoziv::WaveShown(0, 4, 0));
  EXPECT_EQ(VuDoziv::ModuleCount((1 << 0) | (1 << 4) | (1 << 8)), 3);
  EXPECT_EQ(VuDoziv::ModuleCount(-1), 64);
  for (const char* refused : {"", "A", "   ", " a  ", "\tb\n"}) EXPECT_FALSE(VuDoziv::NameAccepted(refused)) << refused;
  for (const char* accepted : {"Al", " a b ", "Robo"}) EXPECT_TRUE(VuDoziv::NameAccepted(accepted)) << accepted;
}

class Hub : public HubTest {
protected:
  static firmware::NewFirmwareUpdate* Dialog() { return engine::Scene::FindObjectOfType<firmware::NewFirmwareUpdate>(true); }
};

TEST_F(Hub, ShowsTheRobotsBatteryModulesAndLoudnessAsTheyChange) {
  auto& hub = ConnectedHub();
  robot()->SetBattery(20, 1);
  robot()->SetModules((1 << 0) | (1 << 4) | (1 << 8));
  Frames(8);
  EXPECT_EQ(hub.view().batteryText->text(), "20%");
  EXPECT_FLOAT_EQ(hub.view().battery->fillAmount(), 0.2f);
  EXPECT_EQ(hub.view().blocks->text(), "3");

  hub.SoundLoudnessEvent(55);
  EXPECT_EQ(hub.view().loudnessSlider->value(), 5);
  EXPECT_EQ(hub.view().loudnessButton->sprite(), hub.outlineRegular);
  hub.SoundLoudnessEvent(0);
  EXPECT_EQ(hub.view().loudnessSlider->value(), 0);
  EXPECT_EQ(hub.view().loudnessButton->sprite(), hub.view().outlineCrossed);
  for (auto& wave : hub.view().loudnessWaves) EXPECT_FALSE(wave->activeSelf());
  hub.LoudnessChanged(0.25f);  // 2.5 rounds to 2: display only, nothing sent
  EXPECT_EQ(hub.view().loudnessSlider->value(), 0);
  EXPECT_EQ(robot()->ErrorCount(), 0);
}

TEST_F(Hub, RenameSendsTheNameAndDisconnectsButRefusesShortNames) {
  auto& hub = ConnectedHub();
  for (const char* refused : {"", "A", "  b  "}) {
    SCOPED_TRACE(refused);
    hub.view().name->SetText(refused);
    hub.EndRename();
    EXPECT_EQ(hub.view().name->text(), "SimRobot");
    EXPECT_EQ(ZukiPlugin::ConnectionState(), 2);
  }
  hub.view().name->SetText("Rex");
  hub.EndRename();
  Frames(4);
  EXPECT_EQ(ZukiPlugin::LastName(), "Rex");
  EXPECT_EQ(ZukiPlugin::ConnectionState(), 0);
  EXPECT_TRUE(hub.view().disconnectedScreen->activeSelf());
  EXPECT_TRUE(Manager()->enabled());
  EXPECT_FALSE(Reconnection()->enabled());
  EXPECT_EQ(robot()->Name(), "Rex");
}

// The child renames the robot on its page: the robot leaves for the list, which says it now has
// its new name and is connected again from there; a tap on it does, and the note goes.
class HubStyles : public HubStyleTest {};
TEST_P(HubStyles, ARenamedRobotIsFoundInTheListUnderItsNewName) {
  auto& hub = ConnectedHub();
  Frames(4);
  Tap(hub.view().name);  // the name is chosen whole, so typing replaces it
  Type("Rex");
  const std::string name = hub.view().name->text();
  ASSERT_EQ(name, "Rex");
  PressKey(engine::Key::Enter);
  ASSERT_TRUE(RunUntil([] { return ZukiPlugin::ConnectionState() == 0 && Row("sim-0001") != nullptr; }));
  ASSERT_TRUE(RunUntil([&] { return Row("sim-0001")->view().name->text() == name; })) << "listed under its new name";
  auto* note = Find("RenamedNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetComponent<engine::Text>()->text(), "Your robot is now called “" + name + "”. Tap it in the list to connect it again.");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  Screenshot("renamed-robot-listed");
  Tap(Row("sim-0001")->gameObject());
  ASSERT_TRUE(RunUntil([] { return ZukiPlugin::ConnectionState() == 2 && !Manager()->enabled(); }));
  EXPECT_EQ(Find("RenamedNote"), nullptr);
}

// The window gains the focus as the app starts, and again whenever the child comes back to it: the
// hub asks for the modules then, but only over a ready link. Before, the robot would drop the frame
// (and the connection's handshake asks anyway), so nothing goes out while there is no robot, while
// it connects, nor while connected but not yet ready.
TEST_P(HubStyles, TheWindowsFocusSendsNoFrameBeforeTheLinkIsReadyAndAsksForTheModulesAfter) {
  MakeRobot();
  OpenHub();
  const auto focus = [this] {
    engine::Scene::SendApplicationFocus(true);
    Frames(2);
  };
  const auto modulesAsked = [this] {
    const std::vector<int> sent = Commands();
    return std::count(sent.begin(), sent.end(), 0x01);
  };
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
  focus();
  EXPECT_TRUE(Commands().empty());
  Tap(Row("sim-0001")->gameObject());
  ASSERT_TRUE(RunUntil([] { return ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnecting; }));
  focus();
  ASSERT_TRUE(RunUntil([this] { return robot()->Connected(); }));
  ASSERT_FALSE(robot()->Ready());
  focus();
  EXPECT_TRUE(Commands().empty());
  ASSERT_TRUE(RunUntil([] { return !Manager()->enabled(); }));
  Frames(4);
  EXPECT_EQ(modulesAsked(), 1);  // the handshake's
  focus();
  Frames(4);
  EXPECT_EQ(modulesAsked(), 2);
  EXPECT_TRUE(robot()->Findings().empty()) << testsupport::FindingsText(*robot());
  Screenshot("focus-after-connecting");
}
INSTANTIATE_TEST_SUITE_P(Styles, HubStyles, ::testing::ValuesIn(testsupport::kLayoutStyles), testsupport::LayoutStyleName);

TEST_F(Hub, OpensTheStartupPageWithoutSlidingAndTellsTheRecorder) {
  std::vector<std::string> pages;
  auto s = VuDoziv::ScreenChangedEvent.Subscribe([&](const std::string& p) { pages.push_back(p); });
  handover::hubPage = 3;
  auto& hub = OpenHub();
  EXPECT_EQ(hub.selectedScreen, 3);
  EXPECT_EQ(pages, std::vector<std::string>{"projects"});
  const float w = hub.gameObject()->rectTransform<engine::RectTransform>()->rect().width;
  EXPECT_GT(w, 0);
  EXPECT_FLOAT_EQ(hub.view().container->localPosition().x, -3 * w);
  for (std::size_t i = 0; i < hub.view().screens.size(); ++i) EXPECT_FLOAT_EQ(hub.view().screens[i]->localPosition().x, static_cast<float>(i) * w) << i;
  EXPECT_EQ(hub.view().navigationButtons[3]->transform().localScale().x, 1.4f);
  EXPECT_EQ(hub.view().navigationButtons[0]->transform().localScale().x, 1.0f);
  hub.SelectScreen(1);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(hub.view().container->localPosition().x, -w);
  EXPECT_EQ(pages.back(), "workshop");
  hub.SelectScreen(0);
  EXPECT_EQ(pages.back(), "connection");
}

// The workshop gallery, the dearest page to build, comes after the hub's first frame unless the hub
// opens on it; either way it is whole when the child slides to it.
TEST_F(Hub, TheWorkshopGalleryComesAfterTheFirstFrameAndIsThereWhenTheChildSlidesToIt) {
  hub::RegisterAppScreens();
  engine::Preferences::SetInt("show_policy", 0);  // no one-time panel over the tabs
  for (int start : {handover::kConnectionPage, handover::kCodeProjectsPage, handover::kWorkshopPage}) {
    SCOPED_TRACE(start);
    NewAppScreen::show = false;
    handover::hubPage = start;
    engine::Scene::LoadScreen("vu_doziv");
    Frames(1);  // the hub is built at the end of this frame
    ASSERT_EQ(engine::Scene::currentScreen(), "vu_doziv");
    EXPECT_EQ(engine::Scene::FindObjectOfType<RobotWorkshop>(true) != nullptr, start == handover::kWorkshopPage);
    Frames(1);  // the hub's first frame, drawn before the gallery is built at its end
    auto* gallery = engine::Scene::FindObjectOfType<RobotWorkshop>(true);
    ASSERT_NE(gallery, nullptr);
    const std::size_t builds = engine::Scene::FindObjectsOfType<WorkshopBuild>(true).size();
    EXPECT_GT(builds, 0u);
    auto* hub = engine::Scene::FindObjectOfType<VuDoziv>(true);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->selectedScreen, start);
    Tap("Tab" + std::to_string(handover::kWorkshopPage));
    Seconds(0.6);
    EXPECT_EQ(hub->selectedScreen, handover::kWorkshopPage);
    const float w = hub->gameObject()->rectTransform<engine::RectTransform>()->rect().width;
    EXPECT_FLOAT_EQ(hub->view().container->localPosition().x, -handover::kWorkshopPage * w);
    EXPECT_TRUE(gallery->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::Scene::FindObjectsOfType<WorkshopBuild>(true).size(), builds) << "built once";
  }
}

// A project page's list (read from the projects folder) also waits for the first frame unless the
// hub opens on its page; the child who slides there finds it whole, built once, on screen.
TEST_F(Hub, AProjectListComesAfterTheFirstFrameAndIsThereWhenTheChildSlidesToIt) {
  hub::RegisterAppScreens();
  engine::Preferences::SetInt("show_policy", 0);
  int built = 0;
  hub::SetPageContent(handover::kLiveProjectsPage, [&built](engine::GameObject* content) {
    ++built;
    kit::Label(content, {.name = "LiveList", .text = kit::Text::Plain("Robo")});
  });
  for (int start : {handover::kConnectionPage, handover::kLiveProjectsPage}) {
    SCOPED_TRACE(start);
    NewAppScreen::show = false;
    handover::hubPage = start;
    built = 0;
    engine::Scene::LoadScreen("vu_doziv");
    Frames(1);  // the hub is built at the end of this frame
    ASSERT_EQ(engine::Scene::currentScreen(), "vu_doziv");
    EXPECT_EQ(built, start == handover::kLiveProjectsPage ? 1 : 0);
    Frames(1);  // the hub's first frame; the list comes at its end
    EXPECT_EQ(built, 1);
    auto* hub = engine::Scene::FindObjectOfType<VuDoziv>(true);
    ASSERT_NE(hub, nullptr);
    Tap("Tab" + std::to_string(handover::kLiveProjectsPage));
    Seconds(0.6);
    EXPECT_EQ(hub->selectedScreen, handover::kLiveProjectsPage);
    auto* list = Find("LiveList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->transform().parent()->gameObject()->name(), "Content");
    const engine::Vector2 centre = CentreOf(list);  // slid into view, not left beside it
    EXPECT_GT(centre.x, 0);
    EXPECT_LT(centre.x, static_cast<float>(engine::Screen::width()));
    EXPECT_EQ(built, 1) << "built once";
  }
  hub::SetPageContent(handover::kLiveProjectsPage, nullptr);
}

TEST_F(Hub, FirmwareDialogOpensOnlyForAConnectedRobotThatIsBehind) {
  struct Case {
    int generation;
    const char* version;
    bool opens;
  };
  for (const Case c : {Case{2, "2.5.8", true}, {2, "2.5.9", false}, {3, "3.1.9", false}, {3, "3.0.1", true}, {1, "1.2.9", true}, {1, "1.3.0", false}}) {
    SCOPED_TRACE(c.version);
    TearDown();
    SetUp();
    auto config = QuickRobot(c.generation);
    config.version = c.version;
    ConnectedHub(config);
    EXPECT_EQ(Dialog()->IsOpen(), c.opens);
  }
  // A version reported while no robot is connected opens nothing.
  TearDown();
  SetUp();
  OpenHub();
  ZukiInterface::ParseCommand(0x07, {'1', '.', '0', '.', '0'});
  Frames(1);
  EXPECT_FALSE(Dialog()->IsOpen());
}

TEST_F(Hub, ComingBackConnectedStartsOnTheConnectedFaceWithTheCachedBattery) {
  ConnectedHub();
  hub::RegisterAppScreens();
  engine::Scene::LoadScreen("vu_doziv");  // back from an editor
  Frames(2);
  auto& hub = *engine::Scene::FindObjectOfType<VuDoziv>(true);
  EXPECT_FALSE(Manager()->enabled());
  EXPECT_TRUE(Reconnection()->enabled());
  EXPECT_TRUE(hub.view().connectedScreen->activeSelf());
  EXPECT_EQ(hub.view().batteryText->text(), "80%");
  EXPECT_EQ(hub.view().blocks->text(), "5");
}

TEST_F(Hub, ModuleUpdateSwitchAndLoudnessPanel) {
  auto& hub = ConnectedHub();
  hub.ToggleModuleUpdate();
  EXPECT_EQ(hub.view().moduleUpdateText->text(), "Updating");
  hub.ToggleModuleUpdate();
  EXPECT_EQ(hub.view().moduleUpdateText->text(), "...");
  Frames(2);
  std::vector<std::vector<std::uint8_t>> modes;
  for (const auto& f : robot()->Received())
    if (f.command == 0x20) modes.push_back(f.body);
  ASSERT_GE(modes.size(), 3u);
  EXPECT_EQ(modes[modes.size() - 2], std::vector<std::uint8_t>{2});
  EXPECT_EQ(modes.back(), std::vector<std::uint8_t>{1});

  hub.ToggleLoudness();
  Seconds(0.6);
  EXPECT_FLOAT_EQ(hub.view().loudnessGroup->alpha(), 1);
  EXPECT_TRUE(hub.view().loudnessGroup->interactable());
  EXPECT_FLOAT_EQ(hub.view().loudnessBlock->localPosition().y, -210);
  hub.Disconnect();  // the disconnected face closes the panel
  Seconds(0.6);
  EXPECT_FALSE(hub.loudnessVisible);
  EXPECT_FLOAT_EQ(hub.view().loudnessGroup->alpha(), 0);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

class FakeCodeCard : public engine::Component, public ICodeProjectCard {
public:
  std::vector<bool> crosses;
  void ShowCross(bool show) override { crosses.push_back(show); }
};

TEST_F(Hub, EditSwitchShowsTheCardsCrosses) {
  auto& hub = OpenHub();
  auto* card = engine::GameObject::Create("Card")->AddComponent<FakeCodeCard>();
  hub.ToggleEdit();
  EXPECT_EQ(hub.view().editButton->text(), "Done");
  hub.ToggleEdit();
  EXPECT_EQ(hub.view().editButton->text(), "Edit");
  EXPECT_EQ(card->crosses, (std::vector<bool>{true, false}));
  hub.ToggleEdit2();
  EXPECT_EQ(hub.view().editButtonLive->text(), "Done");
  EXPECT_EQ(card->crosses.size(), 2u);  // live cards only
}

}  // namespace
}  // namespace apptest


namespace apptest {
namespace {

TEST_F(Hub, OlderProjectsPanelShowsOneAppsWorkshopsOrProjects) {
  auto* root = engine::GameObject::Create("Projects");
  auto* panel = root->AddComponent<Zukiworks::Orrery::OrreryProjects>();
  for (int i = 0; i < 3; ++i) {
    panel->workshops.push_back(engine::GameObject::Create("W" + std::to_string(i), root)->ref());
    panel->projects.push_back(engine::GameObject::Create("P" + std::to_string(i), root)->ref());
  }
  panel->SelectApp(2);
  panel->SelectNavigation(1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(panel->workshops[static_cast<std::size_t>(i)]->activeSelf());
    EXPECT_EQ(panel->projects[static_cast<std::size_t>(i)]->activeSelf(), i == 2);
  }
}

// A stray tap on the red button does not drop the robot: it asks, and only the answer disconnects.
TEST_F(Hub, DisconnectAsksFirst) {
  engine::Preferences::SetInt("show_policy", 0);  // no one-time panels in front
  NewAppScreen::show = false;
  auto& hub = ConnectedHub();
  Tap(hub.view().disconnectButton);
  auto* question = Find("ConfirmDisconnect");
  ASSERT_NE(question, nullptr);
  Tap(question->FindDeep("Secondary"));
  EXPECT_EQ(Find("ConfirmDisconnect"), nullptr);
  EXPECT_EQ(ZukiPlugin::ConnectionState(), ZukiPlugin::StateConnected);
  Tap(hub.view().disconnectButton);
  Tap(Find("ConfirmDisconnect")->FindDeep("Button"));
  EXPECT_EQ(ZukiPlugin::ConnectionState(), ZukiPlugin::StateDisconnected);
  EXPECT_TRUE(hub.view().disconnectedScreen->activeSelf());
}

}  // namespace
}  // namespace apptest
