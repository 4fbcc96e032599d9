// The live screen as the app opens it, with the simulated robot: controls dragged from the menu,
// play, the joystick driving motors, a distance reading shown, and the layout saved and reopened.
#include "live/LiveScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "app/ConnectionManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Screen.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/MotorSetup.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "live/ComponentCreator.h"
#include "ui/kit/Build.h"
#include "live/ControlKinds.h"
#include "live/Grid.h"
#include "live/DriveController.h"
#include "live/ClipPlayer.h"
#include "live/Joystick.h"
#include "live/Onboarding.h"
#include "live/LiveSession.h"
#include "live/ProjectLive.h"
#include "live/WorkspaceLive.h"
#include "live/ZukiComponent.h"
#include "projects/ProjectFile.h"
#include "support/ConnectedRobot.h"
#include "support/RequiredHandles.h"
#include "support/TapTargets.h"
#include "support/WriteBlocker.h"
#include "ui/localization/Vocabulary.h"
#include "ui/notifications/SaveFailedBanner.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Rotation = MotorSetup::Rotation;

// What the hub calls on every live card when its edit switch changes.
class EditSwitchCard {
public:
  virtual ~EditSwitchCard() = default;
  // The page is built with this interface as its template argument, and the card test finds the
  // cards by it and calls this method, so both sides meet in this one signature.
  virtual void ShowCross(bool show) = 0;
};

void RegisterScreens() {
  live::RegisterLiveScreen();
  engine::Scene::RegisterScreen("vu_doziv", [] { engine::GameObject::Create("Hub"); });
  engine::Scene::RegisterScreen("connection", [] { engine::GameObject::Create("ConnectionPage"); });
  // Two menu entries beside a grid: one that creates at a touch, one that creates with a drag
  // up or down (a menu that scrolls sideways).
  engine::Scene::RegisterScreen("creators", [] {
    GameObject* canvas = kit::ScreenCanvas({.name = "Creators"});
    // The grid's area starts at 0.3 of the width and the entries end at 0.25, so a touch on an
    // entry never begins over the grid.
    GameObject* area = kit::Node(canvas, "Area", {}, {.anchorMin = {0.3f, 0}, .anchorMax = {1, 1}});
    auto* grid = kit::Node(area, "Grid")->AddComponent<Grid>();
    // Adds one menu row a fifth of the canvas high from y0 up: 0.7 gives 0.7 to 0.9 and 0.3 gives
    // 0.3 to 0.5, so the two rows stay apart. The grid has to exist first, because its reference
    // goes into the definition before that is moved into the component.
    auto entry = [&](const char* name, float y0, ComponentCreatorDef def) {
      GameObject* row = kit::Panel(canvas, {.name = name, .catchesTaps = true, .place = {.anchorMin = {0, y0}, .anchorMax = {0.25f, y0 + 0.2f}}})->gameObject();
      def.grid = grid->ref<Grid>();
      row->AddComponent<ComponentCreator>(std::move(def));
    };
    entry("AtATouch", 0.7f, {.entry = {"playSound", 0}, .allowClick = false});
    entry("Upwards", 0.3f, {.entry = {"led", 0}, .horizontalDragEvent = false, .verticalDragEvent = true});
  });
  engine::Scene::RegisterScreen("live_page", [] { live::BuildLiveProjectsPageFor<EditSwitchCard>(kit::ScreenCanvas({.name = "Page"})); });
}

// Runs in each layout style with the simulated robot, whose received frames let a test check what
// the app really sent and not just what the screen shows.
class LiveScreenTest : public testsupport::WithConnectedRobot<testsupport::ScreenStyleTest> {
protected:
  LiveScreenTest() : WithConnectedRobot(RegisterScreens) {}
  void Connect(std::uint64_t modules) { ConnectRobot(modules); }
  // The tap-target faults, less the menu's rows that its scrolling edge cuts (a scroll list always
  // shows part of a row there).
  static std::vector<std::string> TapFaults() {
    std::vector<std::string> out;
    // A fault is dropped only when it is both on a menu entry and about its short side, which is
    // what a row cut by the scrolling edge gives. Another kind of fault on an entry, or a short
    // side elsewhere, is still reported.
    for (std::string& fault : testsupport::TapTargetViolations())
      if (fault.find("/Menu/Content/Entry") == std::string::npos || fault.find("short side") == std::string::npos) out.push_back(fault);
    return out;
  }
  static WorkspaceLive* Workspace() { return engine::Scene::FindObjectOfType<WorkspaceLive>(); }
  // Needs an open live screen: the session is reached through its workspace, and the result is
  // dereferenced without a check.
  static RemoteService& Outputs() { return LiveSession::Of(Workspace())->outputs(); }
  static std::vector<ZukiComponent*> Controls() { return engine::Scene::FindObjectsOfType<ZukiComponent>(); }
  // Counts the frames with this command among all those the robot has recorded. The count keeps
  // growing during a test, so callers note it before an action and compare afterwards.
  int Received(std::uint8_t command) const {
    int n = 0;
    for (const auto& f : robot()->Received()) n += f.command == command;
    return n;
  }
  // A point of the grid in screen pixels, as fractions of its width and height.
  static Vector2 GridPoint(float fx, float fy) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(&Find("Grid")->transform());
    // Corner 0 is the lower left and corner 2 the upper right, so (0.2, 0.3) lies a fifth of the
    // way in from the left and three tenths up. World corners include the grid's present scale, so
    // a point taken beside the menu is right only until the menu slides.
    auto corners = rect->GetWorldCorners();
    return {corners[0].x + (corners[2].x - corners[0].x) * fx, corners[0].y + (corners[2].y - corners[0].y) * fy};
  }
};

}  // namespace

// One child's session from start to end: build a panel, wire it, play it, stop, leave and reopen.
// The steps build on each other, as the saved file checked at the end holds the controls dragged
// in at the start. Two motors and a distance sensor are connected, and no LED.
TEST_P(LiveScreenTest, DragPlayDriveSaveAndReopen) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1) |
          Module::BitmaskForType(ModuleType::Ultrasonic, 0));
  // Set before the screen opens; the distance control must show this reading as "57 cm" once the
  // panel plays.
  robot()->SetDistance(0, 57);
  Open(live::kScreenName);
  Frames(2);
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
  EXPECT_TRUE(Workspace()->menuVisible());
  Seconds(WorkspaceLive::kMenuSeconds + 0.1);  // the menu slides in
  EXPECT_THAT(TapFaults(), ::testing::IsEmpty()) << "the menu";
  Screenshot("live-menu");
  EXPECT_FALSE(Find("MenuPanel")->FindDeep("MoreAbove")->activeSelf()) << "the menu starts at its top";
  EXPECT_NE(Find("Hint"), nullptr) << "an empty grid says what to do";
  EXPECT_TRUE(Find("MenuPanel")->FindDeep("MoreBelow")->activeSelf()) << "more entries below";
  // The sound buttons have a picture each in place of their number.
  EXPECT_EQ(Find("Entry playSound 3")->FindDeep("Number"), nullptr);
  EXPECT_EQ(Find("Entry playSound 3")->FindDeep("Icon")->GetComponent<engine::Image>()->sprite(), UiSprites::Get("sound_3"));
  // An entry's name is its kind and a number counted from 1, so distance module 0 is "proximity
  // 1". The joystick has no number, which leaves the space at the end of its name; without that
  // space the lookup finds nothing.
  GameObject* joystickEntry = Find("Entry joystick ");
  GameObject* distanceEntry = Find("Entry proximity 1");
  ASSERT_TRUE(joystickEntry && joystickEntry->activeInHierarchy());
  ASSERT_TRUE(distanceEntry && distanceEntry->activeInHierarchy());
  EXPECT_EQ(Find("Entry led 1"), nullptr) << "no LED module";
  Drag(CentreOf(joystickEntry), GridPoint(0.2f, 0.3f));
  Seconds(0.5);
  // The distance entries are near the end of the menu: scroll it there first.
  Drag(CentreOf(Find("Menu")), CentreOf(Find("Menu")) + Vector2{0, 3000}, 4);
  Seconds(1.5);
  // The entry's centre is read after the scroll has come to rest, since the scroll moved the
  // entry; a point taken earlier would press another row.
  Drag(CentreOf(distanceEntry), GridPoint(0.7f, 0.3f));
  Seconds(0.5);
  ASSERT_EQ(Controls().size(), 2u);
  EXPECT_EQ(Find("Hint"), nullptr);
  ASSERT_NE(Find("Control joystick"), nullptr);
  ASSERT_NE(Find("Control proximity"), nullptr) << Controls()[0]->gameObject()->name() << ", " << Controls()[1]->gameObject()->name();
  EXPECT_TRUE(Find("MenuPanel")->FindDeep("MoreAbove")->activeSelf()) << "scrolled to the end";
  EXPECT_FALSE(Find("MenuPanel")->FindDeep("MoreBelow")->activeSelf());
  Screenshot("live-edit");

  // The joystick's wiring: each press on a motor's buttons moves its role on; a tap on its number
  // drives it a short way.
  Tap("Wiring");
  Seconds(0.4);
  ASSERT_TRUE(Find("WiringPanel")->activeInHierarchy());
  EXPECT_THAT(TapFaults(), ::testing::IsEmpty()) << "the wiring panel";
  Screenshot("live-wiring");
  auto* drive = Find("Control joystick")->GetComponent<DriveController>();
  GameObject* motor1 = Find("Motor 1");
  // Three presses take motor 0 once round its roles, from Left to Ignore, Right and back to Left.
  // The wiring therefore ends as it began, which the driving signs and the comparison of the saved
  // setup with the default wiring both rely on. "Motor 1" on the panel is index 0 in the setup.
  for (Rotation r : {Rotation::Ignore, Rotation::Right, Rotation::Left}) {
    Tap(motor1->FindDeep("Left"));
    EXPECT_EQ(drive->setup.GetRotation(0), r);
  }
  const int demos = Received(0xA6);
  Tap(motor1->FindDeep("Demo"));
  Seconds(0.2);
  EXPECT_EQ(Received(0xA6), demos + 1);
  Tap("Done");
  Frames(2);
  EXPECT_FALSE(Find("LiveScreen")->FindDeep("WiringPanel")->activeInHierarchy());
  SetLanguage(Zukiworks::Localization::Language::German);  // the longer texts
  Tap("Wiring");
  Seconds(0.4);
  Screenshot("live-wiring-de");
  Tap("Done");
  // The longer German texts were wanted for the picture only; the rest of the test goes on in
  // English.
  SetLanguage(Zukiworks::Localization::Language::English);
  Frames(2);

  auto* slide = dynamic_cast<const engine::RectTransform*>(&Find("Slide")->transform());
  // Kept to compare with after stopping, when the grid must return to exactly this scale.
  const float editScale = slide->localScale().x;
  EXPECT_LT(editScale, 1) << "the grid shrinks beside the menu";
  const int runs = Received(0x30);
  Tap("Play");
  Seconds(WorkspaceLive::kMenuSeconds + 0.1);
  ASSERT_TRUE(Workspace()->playing());
  // The second call must send nothing, so one run frame more than before is expected in spite of
  // two requests to play.
  Workspace()->Play();  // already playing: nothing
  Seconds(0.1);
  EXPECT_EQ(Received(0x30), runs + 1) << "play sends run = 1 once";
  EXPECT_FLOAT_EQ(slide->localScale().x, 1) << "playing, the grid takes the whole width";
  // Corner 2 gives the panel's right edge, which must lie at or left of the screen's left edge,
  // with half a pixel allowed for rounding.
  EXPECT_LE(dynamic_cast<const engine::RectTransform*>(&Find("MenuPanel")->transform())->GetWorldCorners()[2].x, 0.5f)
      << "the menu has slid out of view";
  const int before = Received(0x50);
  GameObject* handle = Find("Handle");
  ASSERT_NE(handle, nullptr);
  Press(CentreOf(handle));
  // Each move is measured from where the handle is now, not from where it was pressed, so the
  // finger keeps leading it: 30 pixels above it at first and 240 at the last step. The two frames
  // between moves let the joystick take in each position before the next is worked out.
  for (int i = 1; i <= 8; ++i) {
    MoveTo(CentreOf(handle) + Vector2{0, 30.0f * static_cast<float>(i)});
    Frames(2);
  }
  Seconds(0.3);
  EXPECT_GT(Received(0x50), before) << "the joystick drives the motors";
  // With the default wiring, pushing the handle up turns the two motors with opposite signs: motor
  // 0 positive, motor 1 negative.
  EXPECT_GT(Outputs().motors[0], 0);
  EXPECT_LT(Outputs().motors[1], 0);
  EXPECT_THAT(TapFaults(), ::testing::IsEmpty()) << "playing";
  Screenshot("live-play");
  Release(CentreOf(handle));
  // Leaves time for the release to reach the motor outputs before they are read.
  Seconds(1);
  EXPECT_EQ(Outputs().motors[0], 0) << "let go, the robot stops";
  auto* value = Find("Control proximity")->GetComponentInChildren<engine::Text>(true);
  bool shown = false;
  std::string texts;
  // The control may hold several texts, so the reading may be in any one of them. The gathered
  // texts serve only the failure message.
  for (auto* t : Find("Control proximity")->GetComponentsInChildren<engine::Text>(true)) {
    shown |= t->text() == "57 cm";
    texts += "[" + t->text() + "]";
  }
  EXPECT_TRUE(shown) << texts << (value ? value->text() : "");

  Tap("Play");  // stop
  Seconds(WorkspaceLive::kMenuSeconds + 0.1);
  EXPECT_EQ(Received(0x30), runs + 2) << "stop sends run = 0";
  const auto frames = robot()->Received();
  // Searches from the back for the latest run frame. The one that started play is also in the
  // record, with a body other than 0, so a search from the front could find the wrong one.
  const auto run = std::find_if(frames.rbegin(), frames.rend(), [](const auto& f) { return f.command == 0x30; });
  ASSERT_NE(run, frames.rend());
  EXPECT_EQ(run->body, std::vector<std::uint8_t>{0});
  EXPECT_FLOAT_EQ(slide->localScale().x, editScale) << "stopped, the menu slides back";
  // No workshop is chosen here, so leaving saves at once under the name "Project" and returns to
  // the live projects page without a question.
  Tap("Back");
  Frames(3);
  EXPECT_EQ(handover::hubPage, handover::kLiveProjectsPage);
  auto saved = ProjectLive::Load();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].name, "Project");
  EXPECT_TRUE(std::filesystem::exists(saved[0].path + ".png")) << "the preview beside the layout";
  ASSERT_EQ(saved[0].controls.size(), 2u);
  // What the screen saves must pass the same check that loading makes, or a child's own layout
  // would lose controls when opened again.
  for (const ControlXml& c : saved[0].controls) {
    EXPECT_EQ(ControlKinds::Problem(c), std::nullopt) << c.type;
    const MotorSetup wiring;
    if (c.type == "joystick") {
      EXPECT_EQ(c.setup, std::vector<MotorSetup::Rotation>(wiring.rotations.begin(), wiring.rotations.end()));
    }
  }

  // Reopens from the layout just read back from disk, so both controls must survive the file and
  // not merely the screen's memory.
  handover::liveProject.Set(saved[0]);
  Open(live::kScreenName);
  Frames(2);
  ASSERT_EQ(Controls().size(), 2u);
  EXPECT_FALSE(Find("Entry joystick ")->GetComponent<ComponentCreator>()->gameObject()->GetComponent<engine::CanvasGroup>()->interactable())
      << "a placed entry stays out of the menu";
}


// The two answers run in this order on purpose: the discarding round expects an empty folder,
// which would no longer hold after the saving round. The workshop stays chosen, so the second
// round opens the shipped layout afresh.
TEST_P(LiveScreenTest, AChangedWorkshopLayoutAsksBeforeSaving) {
  handover::workshop = "Rover";
  for (const char* answer : {"Secondary", "Button"}) {
    SCOPED_TRACE(answer);
    Open(live::kScreenName);
    Seconds(WorkspaceLive::kMenuSeconds + 0.1);
    GameObject* led = Find("Control led");
    ASSERT_NE(led, nullptr);
    // The control has to come to rest in another cell, as an unchanged workshop layout is left
    // without a question.
    Drag(CentreOf(led), CentreOf(led) + Vector2{-250, 0});
    Seconds(0.5);
    Tap("Back");
    Frames(2);
    GameObject* dialog = Find("SaveLayout");
    ASSERT_TRUE(dialog && dialog->activeInHierarchy()) << "a changed workshop layout asks first";
    EXPECT_NE(engine::Scene::FindObjectOfType<WorkspaceLive>(), nullptr) << "the screen stays until answered";
    // "Secondary" is the button that throws the change away and "Button" the one that saves it.
    // Both lead back to the workshop page.
    const bool discard = std::string(answer) == "Secondary";
    if (discard) Screenshot("live-save");
    Tap(dialog->FindDeep(answer));
    Frames(3);
    EXPECT_EQ(handover::hubPage, handover::kWorkshopPage);
    if (discard) {
      EXPECT_TRUE(ProjectLive::Load().empty()) << "not saved";
    }
  }
  const auto saved = ProjectLive::Load();
  ASSERT_EQ(saved.size(), 1u) << "saved as a new layout of the child's own";
  // Moving the LED neither adds nor drops a control, so the copy has the same four as the shipped
  // workshop.
  EXPECT_EQ(saved[0].controls.size(), 4u);
  EXPECT_TRUE(std::filesystem::exists(saved[0].path + ".png"));
}

TEST_P(LiveScreenTest, CardsShowTheirCrossForTheEditSwitchAndDelete) {
  ASSERT_TRUE(ProjectLive::Save("Project", std::nullopt, {{.type = "led", .index = 0}}));
  Open("live_page");
  Frames(3);
  auto cards = engine::Scene::FindObjectsOfType<EditSwitchCard>();
  ASSERT_EQ(cards.size(), 1u) << "every card answers the hub's interface";
  GameObject* cross = Find("Cross");
  ASSERT_NE(cross, nullptr);
  EXPECT_FLOAT_EQ(cross->transform().localScale().x, 0) << "hidden until the edit switch";
  cards[0]->ShowCross(true);
  // Halfway through the growth the scale must lie strictly between 0 and 1. A whole duration more
  // makes one and a half in all, so the cross has surely reached full size when it is checked and
  // tapped.
  Seconds(CardLive::kCrossSeconds / 2);
  EXPECT_GT(cross->transform().localScale().x, 0);
  EXPECT_LT(cross->transform().localScale().x, 1) << "it grows in";
  Seconds(CardLive::kCrossSeconds);
  EXPECT_FLOAT_EQ(cross->transform().localScale().x, 1);
  Screenshot("live-cards-edit");
  Tap(cross);
  Seconds(0.5);
  EXPECT_TRUE(ProjectLive::Load().empty()) << "the cross deletes the layout";
  EXPECT_EQ(Find("Cross"), nullptr) << "and its card";
  Tap("Help");
  Frames(2);
  EXPECT_NE(engine::Scene::FindObjectOfType<Onboarding>(), nullptr) << "the help button opens the introduction";
}

TEST_P(LiveScreenTest, TheIntroductionPagesFadeSwapAndLeadBack) {
  Open(Onboarding::kScreenName);
  Frames(1);
  auto* onboarding = engine::Scene::FindObjectOfType<Onboarding>();
  ASSERT_NE(onboarding, nullptr);
  auto alpha = [](int picture) { return Find("Picture " + std::to_string(picture))->GetComponent<engine::Image>()->color().a; };
  EXPECT_LT(alpha(2), 0.01f) << "the pictures start transparent";
  // At one and a half fade times picture 1 is full while picture 3 has not begun, which shows that
  // they do not fade together. The four more waited below make five and a half, past the end of
  // the fourth picture.
  Seconds(Onboarding::kFadeSeconds * 1.5);
  EXPECT_GT(alpha(1), 0.99f);
  EXPECT_LT(alpha(3), 0.01f) << "one after another";
  Seconds(Onboarding::kFadeSeconds * 4);
  EXPECT_GT(alpha(4), 0.99f);
  EXPECT_EQ(Find("Title")->GetComponent<engine::Text>()->text(), "CREATE YOUR OWN CONTROL PANEL");
  EXPECT_TRUE(Find("Dot 1")->FindDeep("On")->activeSelf());
  EXPECT_FALSE(Find("Dot 2")->FindDeep("On")->activeSelf());
  Screenshot("live-onboarding-1");

  auto* swapper = Find("Pictures")->GetComponent<ClipPlayer>();
  // Read before the second page opens, since the swapping starts with the tap on "Next".
  const float firstX = Find("Picture 1")->transform().localPosition().x;
  Tap("Next");
  EXPECT_TRUE(onboarding->swapping());
  // The swap plays on arrival and again after one and two seconds, which makes three; the extra
  // 0.3 seconds keeps the check away from the moment a play begins.
  Seconds(2.3);
  EXPECT_EQ(swapper->Played("swap"), 3) << "every second while the second page shows";
  EXPECT_NE(Find("Picture 1")->transform().localPosition().x, firstX) << "the pictures change places";
  Screenshot("live-onboarding-2");

  Tap("Next");
  EXPECT_FALSE(onboarding->swapping());
  EXPECT_EQ(onboarding->gameObject()->GetComponent<ClipPlayer>()->Played("scale"), 1) << "the last page pulses the picture";
  // Had the swapping gone on, two seconds would have added about two more plays to the three.
  Seconds(2);
  EXPECT_EQ(swapper->Played("swap"), 3) << "the swapping ends with the second page";
  // The button keeps its object name "Next" on the last page though its label differs, so the
  // tests go on tapping it by that name.
  EXPECT_EQ(Find("Next")->GetComponentInChildren<engine::Text>()->text(), "Let's go");
  Screenshot("live-onboarding-3");
  SetLanguage(Zukiworks::Localization::Language::German);
  Frames(2);
  Screenshot("live-onboarding-3-de");
  Tap("Next");
  Frames(2);
  EXPECT_NE(Find("Hub"), nullptr);
  EXPECT_EQ(handover::hubPage, handover::kLiveProjectsPage);
}

// The style's name becomes the end of each test's name, so it has to be unique and made of
// letters, digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Styles, LiveScreenTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Tests of placing, saving and reopening that connect no robot and are not repeated for each
// layout style.
class LiveLayoutTest : public testsupport::ScreenTest {
protected:
  LiveLayoutTest() : ScreenTest(RegisterScreens) {}
  static Grid* TheGrid() { return engine::Scene::FindObjectOfType<Grid>(); }
  static std::vector<ZukiComponent*> Controls() { return engine::Scene::FindObjectsOfType<ZukiComponent>(); }
  // Gives null when the kind is not on the grid, so a test can also check that nothing was
  // created.
  static ZukiComponent* ControlOf(const std::string& kind) {
    GameObject* o = Find("Control " + kind);
    return o ? o->GetComponent<ZukiComponent>() : nullptr;
  }
  // A layout of one LED, opened, and the LED dragged aside: the layout has changed.
  void OpenWithMovedLed() {
    ProjectLiveXml xml;
    xml.controls = {{.type = "led", .index = 0}};
    handover::liveProject.Set(xml);
    Open(live::kScreenName);
    Frames(2);
    Seconds(WorkspaceLive::kMenuSeconds + 0.1);
    GameObject* led = Find("Control led");
    Drag(CentreOf(led), CentreOf(led) + Vector2{250, 0});
    Seconds(0.5);
    // A failed ASSERT in a helper leaves only the helper. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that their test stops too and does not go on with an unchanged
    // layout.
    ASSERT_TRUE(TheGrid()->projectChanged);
  }
};

}  // namespace

TEST_F(LiveLayoutTest, EntriesCreateAtATouchOrByTheirDragDirection) {
  Open("creators");
  Frames(2);
  const Vector2 touch = CentreOf(Find("AtATouch"));
  // The finger has not moved yet when the control is looked for, so the press alone must have
  // created it. The move and release afterwards only carry it to the grid.
  Press(touch);
  ASSERT_NE(ControlOf("playSound"), nullptr) << "created under the finger at once";
  MoveTo(CentreOf(Find("Area")));
  Release(CentreOf(Find("Area")));
  Seconds(0.5);
  EXPECT_TRUE(ControlOf("playSound")->holdsCells) << "dropped on the grid";

  // Sideways first: the touch scrolls and never creates, however far it then goes up.
  const Vector2 up = CentreOf(Find("Upwards"));
  Press(up);
  // The first move settles what the touch is: 25 pixels sideways makes it a scroll, and the 200
  // pixels up that follow must not turn it into a drag.
  MoveTo(up + Vector2{25, 0});
  MoveTo(up + Vector2{25, 200});
  Release(up + Vector2{25, 200});
  EXPECT_EQ(ControlOf("led"), nullptr);
  // Upwards first: it creates, and the control follows the finger onto the grid.
  Press(up);
  MoveTo(up + Vector2{0, 25});
  ASSERT_NE(ControlOf("led"), nullptr);
  MoveTo(CentreOf(Find("Area")));
  Release(CentreOf(Find("Area")));
  Seconds(0.5);
  EXPECT_TRUE(ControlOf("led")->holdsCells);
  EXPECT_EQ(Controls().size(), 2u);
}

TEST_F(LiveLayoutTest, TheConnectionStateOpensTheConnectionScreenAfterSaving) {
  ProjectLiveXml xml;
  xml.controls = {{.type = "led", .index = 0}};
  handover::liveProject.Set(xml);
  Open(live::kScreenName);
  Frames(2);
  auto shown = [] { return Find("Connection")->GetComponentInChildren<engine::Text>()->text(); };
  // The unknown state 7 comes straight after Connected so that "the text stays" can be seen;
  // placed first, it would have no earlier text to keep.
  const std::pair<int, const char*> states[] = {{ZukiPlugin::StateConnecting, "Connecting to the robot…"},
                                                {ZukiPlugin::StateConnected, "Robot connected"},
                                                {7, "Robot connected"},  // not a state: the text stays
                                                {ZukiPlugin::StateDisconnected, "No robot connected"}};
  for (const auto& [state, text] : states) {
    ZukiPlugin::connectionState = state;
    // The state is set directly, without a robot, and the label has one frame to follow it.
    Frames(1);
    EXPECT_EQ(shown(), text) << state;
  }
  ZukiPlugin::connectionState = ZukiPlugin::StateDisconnected;
  // A changed layout left for the connection screen is saved first, not lost.
  Seconds(WorkspaceLive::kMenuSeconds + 0.1);
  GameObject* led = Find("Control led");
  Drag(CentreOf(led), CentreOf(led) + Vector2{250, 0});
  Seconds(0.5);
  ASSERT_TRUE(TheGrid()->projectChanged);
  Tap("Connection");
  Frames(3);
  EXPECT_NE(Find("ConnectionPage"), nullptr);
  ASSERT_EQ(ProjectLive::Load().size(), 1u);
}

TEST_F(LiveLayoutTest, ShippedWorkshopsAlignToTheGrid) {
  handover::workshop = "Rover";
  Open(live::kScreenName);
  Frames(2);
  const Grid* grid = TheGrid();
  ASSERT_EQ(Controls().size(), 4u);
  const ZukiComponent* distance = ControlOf("proximity");
  // Rows count from the bottom, so the last column and last row are the top right corner. On a
  // grid of 8 by 6 the distance control is at (7, 5), the sound button in column 3, and the
  // two-cell LED at row 1, filling rows 1 and 2 just below the middle.
  EXPECT_EQ(distance->x, grid->width() - 1);
  EXPECT_EQ(distance->y, grid->height() - 1);
  EXPECT_EQ(ControlOf("playSound")->x, grid->width() / 2 - 1);
  EXPECT_EQ(ControlOf("led")->y, grid->height() / 2 - 2);
  // Turning alignments into cells happens while loading and must not count as the child's change,
  // or leaving would ask to save an untouched workshop.
  EXPECT_FALSE(grid->projectChanged) << "opening is no change";
  // Leaving unchanged writes nothing and returns to the workshops.
  Tap("Back");
  Frames(2);
  EXPECT_EQ(handover::hubPage, handover::kWorkshopPage);
  EXPECT_TRUE(ProjectLive::Load().empty());
}

TEST_F(LiveLayoutTest, ACraftedLayoutLoadsWhatCanBePlaced) {
  // Capturing starts before the screen opens because the skipped controls are logged while the
  // layout loads.
  engine::LogCapture log;
  ProjectLiveXml xml;
  xml.name = "Crafted";
  // Six records, of which three are refused and three placed. A bad place is mended by moving the
  // control to the first free cells, while a bad index, type or record costs the control itself.
  xml.controls = {{.type = "led", .index = 0, .x = 0, .y = 0},
                  {.type = "led", .index = 1, .x = 0, .y = 0},  // overlaps: first fit
                  {.type = "led", .index = 9},                  // out of range
                  {.type = "wheel"},                            // unknown
                  {.type = "motor", .index = 0},                // no MotorXml
                  {.type = "servo", .index = 2, .x = 500, .y = -4}};  // off the grid: first fit
  handover::liveProject.Set(xml);
  Open(live::kScreenName);
  Frames(2);
  EXPECT_EQ(Controls().size(), 3u);
  EXPECT_TRUE(log.Contains("live: control skipped: index 9 out of 0-7"));
  EXPECT_TRUE(log.Contains("live: control skipped: unknown type \"wheel\""));
  EXPECT_TRUE(log.Contains("live: control skipped: missing MotorXml"));
  const GridCells& cells = TheGrid()->cells();
  int taken = 0;
  for (int y = 0; y < cells.height(); ++y)
    for (int x = 0; x < cells.width(); ++x) taken += cells.Taken(x, y);
  // Two controls sharing a cell would mark it once, so a total below 6 would reveal an overlap.
  EXPECT_EQ(taken, 2 + 2 + 2) << "two LEDs and a servo of two cells each, none overlapping";
}

// Each cause of a failed save has its own words (no longer always "free some space") on a banner
// that no control covers; the layout stays and saves once the cause is gone.
TEST_F(LiveLayoutTest, AFailedSaveNamesItsCauseOnABannerOverEverything) {
  ASSERT_NO_FATAL_FAILURE(OpenWithMovedLed());
  for (engine::WriteFailure how : testsupport::kWriteFailures) {
    SCOPED_TRACE(testsupport::WriteFailureName(how));
    testsupport::WriteBlocker blocker(how, ProjectLive::Folder());
    // An inactive blocker stops nothing, so Back would save and leave the screen, and the checks
    // below would fail for no reason.
    if (!blocker.active()) continue;
    Tap("Back");
    Frames(2);
    // The failed attempt is over and its banner is up. Lifting the block here leaves the folder
    // writable for the next cause and for the last save.
    blocker.Lift();
    EXPECT_EQ(Find("Hub"), nullptr);
    EXPECT_NE(ControlOf("led"), nullptr) << "nothing is lost";
    engine::GameObject* banner = Find("SaveFailed");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponentInChildren<engine::Text>()->text(),
              Zukiworks::Localization::Vocabulary::Instance().Item(ui::SaveFailedBanner::TextKey(how)));
    EXPECT_TRUE(testsupport::SaveBannerOnTop(*banner)) << "nothing covers the banner";
    if (how == engine::WriteFailure::NoRoom) Screenshot("live-save-failed-no-room");
  }
  // After all the failures the layout still counts as changed, so this Back saves it, and exactly
  // once.
  Tap("Back");
  Frames(2);
  EXPECT_EQ(ProjectLive::Load().size(), 1u);
}

// A save that cannot be written keeps the screen and the child's layout; the next try saves.
TEST_F(LiveLayoutTest, AFailedSaveKeepsTheScreenOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenWithMovedLed());
  // A file where the folder should be: nothing can be written there.
  const std::filesystem::path folder = std::filesystem::path(ProjectLive::Folder()).parent_path();  // without its "/"
  std::filesystem::remove_all(folder);
  // Opening a file for writing creates no folders, so the parent has to be there before the
  // blocking file can be made.
  std::filesystem::create_directories(folder.parent_path());
  { std::ofstream(folder) << "in the way"; }
  engine::LogCapture log;
  Tap("Back");
  Frames(2);
  EXPECT_NE(Find("SaveFailed"), nullptr);
  EXPECT_EQ(Find("Hub"), nullptr);
  EXPECT_NE(ControlOf("led"), nullptr);
  // This leaves no folder at all, so the next save succeeds only by creating it again.
  std::filesystem::remove(folder);
  Tap("Back");
  Frames(2);
  EXPECT_EQ(ProjectLive::Load().size(), 1u);
}

namespace {

// A layout of every kind at random (indices, places, alignments, a motor's direction, a drive's
// wiring), as a layout file may hold it.
ProjectLiveXml RandomLayout(unsigned seed) {
  std::mt19937 rng(seed);
  // Both ends are included. The generator gives the same sequence for a seed everywhere, but the
  // distribution may turn it into different numbers under another standard library, so a failing
  // seed is sure to repeat only with the same one.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  ProjectLiveXml xml;
  xml.name = "Random " + std::to_string(seed);
  const auto kinds = ControlKinds::All();
  const int count = pick(1, 8);
  for (int i = 0; i < count; ++i) {
    // Kinds are taken in turn from a start that moves with the seed, not drawn at random: seed 1
    // begins at kind 1, seed 2 at kind 2. That lets a short run of seeds reach every kind, which
    // the test's last check demands.
    const ControlKind& kind = kinds[(seed + static_cast<unsigned>(i)) % kinds.size()];
    // The index stays within the kind's range, but the place may lie past the grid or on another
    // control, so the screen has to find room for it.
    ControlXml c{.type = std::string(kind.key), .index = pick(0, kind.indices - 1), .x = pick(0, 12), .y = pick(0, 6)};
    c.alignx = static_cast<ControlXml::HorizontalAlign>(pick(0, 2));
    c.aligny = static_cast<ControlXml::VerticalAlign>(pick(0, 2));
    c.record = kind.record;
    if (c.record == ControlXml::Record::Motor) c.rotation = static_cast<ControlXml::Rotation>(pick(0, 2));
    if (c.record == ControlXml::Record::Drive) {
      // A drive control also gets a random reverse flag and six rotations; other kinds keep these
      // fields as they are, in line with their record.
      c.reverse = pick(0, 1) == 1;
      for (int m = 0; m < 6; ++m) c.setup.push_back(static_cast<ControlXml::Rotation>(pick(0, 2)));
    }
    xml.controls.push_back(std::move(c));
  }
  return xml;
}

}  // namespace

// A layout placed on the screen saves; reopened from that file on a fresh screen it shows the same
// controls and saves the same file again.
TEST_F(LiveLayoutTest, RandomLayoutsComeBackAsTheyWereSaved) {
  std::set<std::string> kinds;
  for (unsigned seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    handover::liveProject.Set(RandomLayout(seed));
    Open(live::kScreenName);
    Frames(2);
    ProjectLiveXml placed;
    placed.name = "Saved";
    // The placed controls are the ones to compare with, not the random input, because loading may
    // move a control that does not fit where its record says.
    placed.controls = engine::Scene::FindObjectOfType<WorkspaceLive>()->Controls();
    ASSERT_FALSE(placed.controls.empty());
    for (const ControlXml& c : placed.controls) kinds.insert(c.type);
    const std::string first = Zukiworks::Orrery::ProjectFile::Write(placed);

    ProjectLiveXml read;
    ASSERT_TRUE(Zukiworks::Orrery::ProjectFile::Read(first, read));
    handover::liveProject.Set(read);
    Open(live::kScreenName);
    Frames(2);
    ProjectLiveXml again;
    // The same name as in the first save, so the two written texts can differ only through the
    // controls.
    again.name = "Saved";
    again.controls = engine::Scene::FindObjectOfType<WorkspaceLive>()->Controls();
    EXPECT_EQ(again.controls, placed.controls);
    // Comparing the text as well catches a difference in the writing itself that equal controls
    // would not show.
    EXPECT_EQ(Zukiworks::Orrery::ProjectFile::Write(again), first);
    EXPECT_FALSE(TheGrid()->projectChanged) << "opening is no change";
  }
  // Guards the test's reach: a kind that no seed placed would otherwise go untested unnoticed. A
  // newly added kind may need more seeds than 16.
  EXPECT_EQ(kinds.size(), ControlKinds::All().size());
}
