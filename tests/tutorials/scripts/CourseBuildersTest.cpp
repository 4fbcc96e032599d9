// The course's builders on the editor's screen: the screen steps close on any press (also on what
// they do not admit) or after 10 s, the hint's arrows and their maths, the touch rules of the
// free-choice and connect steps as tables, the module rule, the content glide and the switch of
// pinch zoom and panning. A probe course builds only the steps under test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/HubScreen.h"
#include "engine/render/Offscreen.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventData.h"
#include "engine/device/Screen.h"
#include "engine/ui/Text.h"
#include "handover/Handover.h"
#include "statemachine/editor/CodeScreen.h"
#include "statemachine/editor/DeleteAreaCode.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/TransitionCreator.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/editor/WorkspacePan.h"
#include "statemachine/elements/LightDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "support/ScreenGeometry.h"
#include "support/ScreenTest.h"
#include "tutorials/scripts/CourseTemplate.h"
#include "tutorials/scripts/HintArrows.h"
#include "tutorials/scripts/ScriptFinders.h"
#include "tutorials/scripts/TutorialOnboarding2.h"
#include "tutorials/scripts/TutorialScripts.h"
#include "tutorials/tours/ScenarioRaycaster.h"
#include "ui/notifications/Notification.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/workspace/WorkspaceScaler.h"
#include "statemachine/editor/Dock.h"
#include "support/LayoutStyle.h"
#include "tutorials/tours/TutorialDock.h"
#include "tutorials/tours/TourBands.h"
#include "tutorials/tours/TourFraming.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "DesktopPinch.h"
#include "HintLook.h"
#include "Placeholders.h"
#include "TourCheck.h"

namespace {

using engine::GameObject;
using tutorialplay::PlaceholderAt;
using tutorialplay::ShareIn;
namespace find = tutorials::find;

class Probe : public TutorialOnboarding2 {
public:
  using TutorialOnboarding2::TutorialOnboarding2;
  static inline std::function<void(Probe&)> script;
  static inline bool open = false;  // the steps under test begin once the program is in
  bool SetupScenario() override {
    scenario()->AddStep({}, {}, {}, [] { return open; });
    if (script) script(*this);
    return Tutorial::SetupScenario();
  }
};

constexpr const char* kProbe = "Course probe";

void RegisterScreens() {
  hub::RegisterAppScreens();
  CodeScreen::Register();
  tutorials::RegisterTutorialScripts();
  tutorials::RegisterTemplate(kProbe, [](GameObject* parent, const TutorialHost& host) {
    GameObject* object = BuildTutorialObject<Probe>(parent, host, kProbe);
    tutorials::BuildCourseParts(object->GetComponent<Probe>());
    return object;
  });
}

// Three states: a sound (1), a motor (2) and a light (3); 3 -> 1 waits for the line tracker.
constexpr const char* kProgram = R"(<?xml version="1.0" encoding="utf-8"?>
<project name="Probe" start="1" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <states>
    <state x="-300" y="200" loop="false" id="1"><actions><action type="sound" index="0" /></actions><states /></state>
    <state x="300" y="200" loop="false" id="2"><actions><action xsi:type="MoveActionXml" type="motor" index="0" distance="20" speed="60" reverse="false" /></actions><states /></state>
    <state x="300" y="-200" loop="false" id="3"><actions><action xsi:type="LightActionXml" type="light" index="0" /></actions><states /></state>
  </states>
  <transitions>
    <transition from="3" to="1" operator="and"><triggers><trigger xsi:type="LinetrackerTriggerXml" type="linetracker_trigger" index="0" /></triggers></transition>
  </transitions>
</project>)";

// What the first four chapters of the course leave: a sound (the start), a light, a motor, a wait
// and a notification, joined in that order.
constexpr const char* kFourChapters = R"(<?xml version="1.0" encoding="utf-8"?>
<project name="Probe" start="1" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <states>
    <state x="-300" y="200" loop="false" id="1"><actions><action type="sound" index="0" /></actions><states /></state>
    <state x="300" y="200" loop="false" id="2"><actions><action xsi:type="LightActionXml" type="light" index="0" /></actions><states /></state>
    <state x="300" y="-200" loop="false" id="3"><actions><action xsi:type="MoveActionXml" type="motor" index="0" distance="20" speed="60" reverse="false" /></actions><states /></state>
    <state x="0" y="0" loop="false" id="4"><actions><action xsi:type="WaitActionXml" type="standby" index="0" /></actions><states /></state>
    <state x="-300" y="-200" loop="false" id="5"><actions><action xsi:type="NotificationActionXml" type="notification" index="0" /></actions><states /></state>
  </states>
  <transitions>
    <transition from="1" to="2" operator="and"><triggers /></transition>
    <transition from="2" to="3" operator="and"><triggers /></transition>
    <transition from="3" to="4" operator="and"><triggers /></transition>
    <transition from="4" to="5" operator="and"><triggers /></transition>
  </transitions>
</project>)";

// The same as the child leaves it: the light's state also holds the seventh sound and a second motor.
constexpr const char* kFourChaptersPlayed = R"(<?xml version="1.0" encoding="utf-8"?>
<project name="Probe" start="1" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <states>
    <state x="-300" y="200" loop="false" id="1"><actions><action type="sound" index="0" /></actions><states /></state>
    <state x="300" y="200" loop="false" id="2"><actions><action xsi:type="LightActionXml" type="light" index="0" /><action type="sound" index="6" /><action xsi:type="MoveActionXml" type="motor" index="0" distance="-60" speed="60" reverse="false" /></actions><states /></state>
    <state x="300" y="-200" loop="false" id="3"><actions><action xsi:type="MoveActionXml" type="motor" index="0" distance="60" speed="60" reverse="false" /></actions><states /></state>
    <state x="0" y="0" loop="false" id="4"><actions><action xsi:type="WaitActionXml" type="standby" index="0" /></actions><states /></state>
    <state x="-300" y="-200" loop="false" id="5"><actions><action xsi:type="NotificationActionXml" type="notification" index="0" /></actions><states /></state>
  </states>
  <transitions>
    <transition from="1" to="2" operator="and"><triggers /></transition>
    <transition from="2" to="3" operator="and"><triggers /></transition>
    <transition from="3" to="4" operator="and"><triggers /></transition>
    <transition from="4" to="5" operator="and"><triggers /></transition>
  </transitions>
</project>)";

class CourseBuilders : public testsupport::ScreenTest {
protected:
  CourseBuilders() : ScreenTest(RegisterScreens) {}
  void TearDown() override {
    Probe::script = {};
    ScreenTest::TearDown();
  }
  // The editor with the program loaded and the probe's steps running.
  void Start(std::function<void(Probe&)> script, bool program = true, const char* xml = kProgram) {
    Probe::script = std::move(script);
    Probe::open = false;
    handover::tutorial = kProbe;
    Open("code");
    if (program) {
      auto record = ProjectCode::Read(xml);
      ASSERT_TRUE(record);
      engine::Scene::FindObjectOfType<WorkspaceCode>(true)->LoadProject(*record);
    }
    ASSERT_TRUE(RunUntil([] { return Course() && Course()->scenario()->launched(); }));
    Probe::open = true;
    Frames(2);
  }
  static Probe* Course() { return engine::Scene::FindObjectOfType<Probe>(); }
  static int Step() { return Course()->scenario()->current() - 1; }  // without the opening gate
  static State* StateOf(int n) {
    if (n == 1) return find::StateOf<SoundDataHolder>();
    if (n == 2) return find::StateOf<MoveDataHolder>();
    if (n == 4) return find::StateOf("standby");
    if (n == 5) return find::StateOf("notification");
    return find::StateOf<LightDataHolder>();
  }
  static bool Shown(const char* name) {
    GameObject* g = Find(name);
    return g && g->activeInHierarchy();
  }
  // Whether the running step (with the always-admitted objects) lets a hit on `hit` through, and
  // whether it cancelled the drag.
  // The drag is of `hit` itself unless a `carried` object is given.
  static std::pair<bool, bool> Admits(GameObject* hit, GameObject* carried = nullptr) {
    engine::PointerEventData e;
    GameObject* dragged = carried ? carried : hit;
    e.pointerDrag = dragged ? dragged->ref() : engine::Ref<GameObject>();
    auto* raycaster = Course()->scenario()->raycaster();
    const bool admitted = raycaster && raycaster->filter && raycaster->filter(hit, e);
    return {admitted, !e.pointerDrag.Get()};
  }
  static ObjectCreator* Item(const std::string& name) {
    GameObject* g = Find(name);
    return g ? g->GetComponent<ObjectCreator>() : nullptr;
  }
};

TEST(CourseArrows, PoseTurnsTheArrowsUpAxisToTheTargetAndSpansWhatTheOffsetLeaves) {
  struct Case {
    const char* name;
    engine::Vector3 d;
    float offset, height, angle, scale;
  } cases[] = {
      {"straight up", {0, 200, 0}, 64, 100, 0, 1.36f},
      {"to the right", {100, 0, 0}, 64, 100, -90, 0.36f},
      {"to the left", {-100, 0, 0}, 64, 50, 90, 0.72f},
      {"down", {0, -300, 0}, 100, 100, -180, 2},
      {"diagonal", {300, 400, 0}, 0, 250, -36.86990f, 2},
      {"nearer than the offset", {0, 50, 0}, 64, 100, 0, 0},
      {"depth is ignored", {0, 100, 999}, 0, 100, 0, 1},
      {"an arrow without height", {0, 100, 0}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pose = TutorialOnboarding2::PoseArrow(c.d, c.offset, c.height);
    EXPECT_NEAR(pose.angleDegrees, c.angle, 1e-3);
    EXPECT_NEAR(pose.scale, c.scale, 1e-5);
  }
}

TEST_F(CourseBuilders, ScreenStepsCloseOnAnyPressOrAfterTenSeconds) {
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) {
    p.ShowChapter(2, [] { return std::string("Title"); });
    p.ShowMessage([] { return std::string("A message"); });
    p.ShowWelcome();
    p.ShowGoodbye();
  }));
  // The chapter: every star shows its number, the title is set, the program is hidden.
  ASSERT_TRUE(Shown("Chapter"));
  for (const auto& star : Course()->view.stars) EXPECT_EQ(star.Get()->gameObject()->GetComponentInChildren<engine::Text>()->text(), "2");
  EXPECT_EQ(Find("Chapter")->GetComponentsInChildren<engine::Text>().back()->text(), "Title");
  EXPECT_FALSE(engine::Scene::FindWithTag("Content")) << "the content is hidden";
  // A tap on the start button, which the step does not admit, still closes it.
  Tap("StartButton");
  Frames(2);
  EXPECT_FALSE(Shown("Chapter"));
  EXPECT_FALSE(engine::Scene::FindObjectOfType<WorkspaceCode>(true)->Running()) << "the tap reached nothing";
  EXPECT_TRUE(engine::Scene::FindWithTag("Content"));
  ASSERT_TRUE(Shown("Message"));
  EXPECT_EQ(Find("Message")->GetComponentInChildren<engine::Text>()->text(), "A message");
  Seconds(9.9);
  EXPECT_TRUE(Shown("Message"));
  Seconds(0.2);
  EXPECT_FALSE(Shown("Message")) << "closed after 10 s";
  // The welcome waits for a press however long it takes.
  ASSERT_TRUE(Shown("Welcome"));
  Seconds(20);
  EXPECT_TRUE(Shown("Welcome"));
  TapAt({5, 5});
  Frames(2);
  EXPECT_FALSE(Shown("Welcome"));
}

// The message shows what the chapter taught beside what it made: its card at the workspace's top,
// the program glided out from under it, every state in sight.
TEST_F(CourseBuilders, TheMessageLeavesEveryStateInSight) {
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) { p.ShowMessage([] { return std::string("Actions are what the robot does."); }); }));
  ASSERT_TRUE(Shown("Message"));
  Seconds(0.4);
  const auto card = testsupport::VisibleScreenRect(*Course()->view.messageCard.Get()->gameObject());
  ASSERT_TRUE(card.has_value());
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const auto state = testsupport::VisibleScreenRect(*StateOf(n)->gameObject());
    ASSERT_TRUE(state.has_value()) << "on the screen";
    EXPECT_FALSE(state->Overlaps(*card)) << "not under the card";
  }
  Screenshot("course-message-beside-the-program");
}

// A run's passing banner (a notification tile's message) goes as the next screen comes; a banner
// about a state, which the child closes, stays.
TEST_F(CourseBuilders, ANewScreenTakesAwayAPassingBannerButNotOneAboutAState) {
  auto banners = std::make_shared<std::vector<engine::Ref<Notification>>>();
  ASSERT_NO_FATAL_FAILURE(Start([banners](Probe& p) {
    p.scenario()->AddStep([banners] {
      NotificationManager* m = NotificationManager::Instance();
      ASSERT_NE(m, nullptr);
      banners->push_back(m->Notify("Hey! Let\u2019s be friends", 2, false, {}, {}));
      banners->push_back(m->Notify("The robot is far away", 99, true, {}, {}));
    });
    p.scenario()->AddDelayStep(0.6);
    p.ShowMessage([] { return std::string("A message"); });
  }));
  ASSERT_TRUE(RunUntil([] { return Shown("Message"); }));
  ASSERT_EQ(banners->size(), 2u);
  EXPECT_TRUE(banners->at(1).Get() && banners->at(1).Get()->visible()) << "the banner about a state is still up";
  Frames(1);
  EXPECT_EQ(banners->at(0).Get(), nullptr) << "the program's message went with the new screen";
  Screenshot("course-message-without-banner");
}

TEST_F(CourseBuilders, TheGoodbyeAndTheHintPlayTheSparkleAndTheArrowsPointAtTheirTargets) {
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) {
    p.ShowArrows([] { return std::string("Look"); }, 64, [] { return std::vector<GameObject*>{StateOf(1)->gameObject(), StateOf(3)->gameObject()}; });
    p.ShowMessage([] { return std::string("After the hint"); });
    p.scenario()->AddDelayStep(1);
    p.ShowGoodbye();
  }));
  ASSERT_TRUE(Shown("Mark"));
  EXPECT_EQ(Find("Mark")->GetComponentInChildren<engine::Text>()->text(), "Look");
  const auto& arrows = Course()->view.arrows;
  ASSERT_EQ(arrows.size(), 3u);
  EXPECT_FALSE(arrows[2].Get()->gameObject()->activeSelf()) << "two targets, two arrows";
  GameObject* mark = Find("Mark");
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    engine::RectTransform* arrow = arrows[static_cast<std::size_t>(i)].Get();
    ASSERT_TRUE(arrow->gameObject()->activeInHierarchy());
    // From the arrow's foot on the bubble.
    const engine::Vector3 d = mark->transform().InverseTransformVector(StateOf(i == 0 ? 1 : 3)->transform().position() - arrow->transform().position());
    // The offset is the program's length: as long on the screen as the program is zoomed.
    const float zoom = engine::Scene::FindWithTag("Content")->transform().localScale().x;
    const auto pose = TutorialOnboarding2::PoseArrow(d, 64 * zoom, arrow->rect().height);
    EXPECT_NEAR(arrow->localScale().x, pose.scale, 1e-4);
    // The arrow's up axis points at the target.
    const engine::Vector3 up = arrow->TransformDirection({0, 1, 0});
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    EXPECT_NEAR(up.x, d.x / len, 1e-3);
    EXPECT_NEAR(up.y, d.y / len, 1e-3);
  }
  engine::ParticleEmitter* sparkle = Course()->view.particleSystem.Get();
  ASSERT_TRUE(sparkle->isPlaying());
  TapAt({5, 5});
  Frames(2);
  EXPECT_FALSE(Shown("Mark"));
  EXPECT_FALSE(arrows[0].Get()->gameObject()->activeSelf());
  EXPECT_TRUE(sparkle->isPlaying()) << "the hint leaves the sparkle to the message";
  TapAt({5, 5});
  Frames(2);
  EXPECT_FALSE(sparkle->gameObject()->activeInHierarchy()) << "the message stops it";
  ASSERT_TRUE(RunUntil([] { return Shown("Goodbye"); }));
  EXPECT_TRUE(sparkle->isPlaying());
  Seconds(0.5);
  EXPECT_FALSE(sparkle->particles().empty());
  Seconds(10);
  EXPECT_FALSE(Shown("Goodbye"));
  EXPECT_FALSE(sparkle->isPlaying());
}

TEST_F(CourseBuilders, TheFreeChoiceAdmitsTheDockAndTapsOnItsOwnTilesOnly) {
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) {
    p.CreateActionAny([] { return std::vector<GameObject*>{find::Tile<SoundDataHolder>()->gameObject()}; }, [] { return Find("Workspace"); }, {});
  }));
  struct Case {
    const char* what;
    GameObject* hit;
    bool admitted, dragCancelled;
    GameObject* carried = nullptr;
  } cases[] = {
      {"a category of the first four", Find("Category 1"), true, false},
      {"a later category", Find("Category 5"), false, false},
      {"a dock item of the first four groups", Find("Dock action light"), true, false},
      {"an allowed tile: tapped, not dragged", find::Tile<SoundDataHolder>()->gameObject(), true, true},
      {"an allowed tile under a tile carried in", find::Tile<SoundDataHolder>()->gameObject(), true, false, find::Tile<MoveDataHolder>()->gameObject()},
      {"another tile", find::Tile<MoveDataHolder>()->gameObject(), false, false},
      {"the start button", Find("StartButton"), false, false},
      {"the back button", Find("Back"), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.hit, nullptr);
    const auto [admitted, cancelled] = Admits(c.hit, c.carried);
    EXPECT_EQ(admitted, c.admitted);
    if (admitted) {
      EXPECT_EQ(cancelled, c.dragCancelled);
    }
  }
}

TEST_F(CourseBuilders, TheModuleRuleRefusesWhatTheStateOrItsOutgoingTriggersUse) {
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) { p.CreateActionAny({}, [] { return StateOf(1); }, {}); }));
  struct Case {
    const char* what;
    int state;
    const char* item;
    bool allowed;
  } cases[] = {
      {"a second sound in the sound state", 1, "Dock action sound 2", false},
      {"a light in the sound state", 1, "Dock action light", true},
      {"the motor's module again", 2, "Dock action motor", false},
      {"a motor beside the light", 3, "Dock action motor", true},
      {"the line tracker that the light's arrow waits for", 3, "Dock action linetracker", false},
      {"the line tracker elsewhere", 1, "Dock action linetracker", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(Item(c.item), nullptr) << c.item;
    EXPECT_EQ(TutorialOnboarding2::Allow(StateOf(c.state), Item(c.item)), c.allowed);
  }
  EXPECT_TRUE(TutorialOnboarding2::Allow(StateOf(1), nullptr)) << "no dock item";
  // The step into the sound state refuses the refused item's touch, and admits the allowed one.
  EXPECT_FALSE(Admits(Find("Dock action sound 2")).first);
  EXPECT_TRUE(Admits(Find("Dock action light")).first);
}

TEST_F(CourseBuilders, ConnectingInAnyOrderCountsTheJoinedPairs) {
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) {
    p.ConnectStatesAny([] { return std::vector<GameObject*>{StateOf(3)->gameObject()}; },
                       [] { return std::vector<State*>{StateOf(1), StateOf(2)}; }, 1);
  }));
  std::vector<State*> s{StateOf(1), StateOf(2), StateOf(3)};
  GameObject* connect = Find("Connect");
  struct Case {
    const char* what;
    bool connectMode;
    GameObject* hit;
    bool admitted;
  } cases[] = {
      {"the connect button", false, connect, true},
      {"an allowed object with the tool off", false, StateOf(3)->gameObject(), true},
      {"a state of the list with the tool off", false, StateOf(1)->gameObject(), false},
      {"a state of the list with the tool on", true, StateOf(2)->gameObject(), true},
      {"the allowed object with the tool on", true, StateOf(3)->gameObject(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CodeSession::Of(connect)->Choose(c.connectMode ? CodeSession::Tool::Connect : CodeSession::Tool::None);
    engine::PointerEventData e;
    EXPECT_EQ(TutorialOnboarding2::ConnectAnyAdmits({s[0], s[1]}, {StateOf(3)->gameObject()}, connect, c.hit, e), c.admitted);
  }
  CodeSession::Of(connect)->Choose(CodeSession::Tool::None);
  EXPECT_EQ(TutorialOnboarding2::JoinedPairs(s), 0);
  EXPECT_EQ(TutorialOnboarding2::JoinedPairs({s[2], s[0]}), 1) << "3 -> 1 exists";
  EXPECT_EQ(TutorialOnboarding2::JoinedPairs({s[0], s[2]}), 0) << "direction counts";
}

// Once the background is on, a drag on it moves the program with the finger, also while a glide
// is under way (a step framing the program after a drop): the glide stops where it is.
TEST_F(CourseBuilders, ADragOnTheBackgroundWinsOverAGlide) {
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) {
    p.EnableBackground(true);
    p.scenario()->AddStep({}, {}, {}, [] { return false; });
  }));
  ASSERT_TRUE(RunUntil([] { return Step() == 1; }));
  GameObject* content = engine::Scene::FindWithTag("Content");
  const engine::Vector2 from = CentreOf(Find("Workspace")) + engine::Vector2{0, 250};
  for (const bool gliding : {true, false}) {
    SCOPED_TRACE(gliding ? "while the program glides" : "at rest");
    if (gliding) engine::Tweens::Move(content, content->transform().position() + engine::Vector3{0, -200, 0}, {.duration = 1});
    Press(from);  // the glide goes on until the finger moves
    const engine::Vector3 before = StateOf(1)->transform().position();
    for (int i = 1; i <= 12; ++i) MoveTo(from + engine::Vector2{-120, 90} * (static_cast<float>(i) / 12));
    Release(from + engine::Vector2{-120, 90});
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenKey(content, engine::TweenProperty::Position))) << "the glide stopped";
    Frames(3);
    const engine::Vector3 after = StateOf(1)->transform().position();
    EXPECT_NEAR(after.x - before.x, -120, 2) << "the program moved with the finger";
    EXPECT_NEAR(after.y - before.y, 90, 2);
  }
}

TEST_F(CourseBuilders, TheBackgroundSwitchAndTheContentGlide) {
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) {
    p.EnableBackground(false);
    p.CenterContentStep({100, -400, 0});
    p.EnableBackground(true);
    p.scenario()->AddStep({}, {}, {}, [] { return false; });
  }));
  ASSERT_TRUE(RunUntil([] { return Step() == 1; }));
  auto* scaler = engine::Scene::FindObjectOfType<workspace::WorkspaceScaler>();
  auto* pan = engine::Scene::FindObjectOfType<WorkspacePan>();
  ASSERT_TRUE(scaler && pan);
  EXPECT_FALSE(scaler->enabled());
  EXPECT_FALSE(pan->enabled());
  Seconds(0.3);
  const engine::Vector3 p = engine::Scene::FindWithTag("Content")->transform().localPosition();
  EXPECT_NEAR(p.x, -100, 1e-3);
  EXPECT_NEAR(p.y, 400, 1e-3);
  ASSERT_TRUE(RunUntil([] { return Step() == 3; }));
  EXPECT_TRUE(scaler->enabled());
  EXPECT_TRUE(pan->enabled());
}

// The same builders in both layout styles.
class CourseDrawer : public CourseBuilders, public ::testing::WithParamInterface<testsupport::LayoutStyle> {
protected:
  void SetUp() override {
    CourseBuilders::SetUp();
    UseLayout(GetParam());
  }
};

// The tour zooms the program out as far as it goes where a step needs the room; a pinch lesson
// that asks for that zoom then first gives the child the program at full size, and ends only on
// the child's own pinch.
TEST_P(CourseDrawer, APinchLessonAtItsZoomAlreadyWaitsForTheChildsPinch) {
  tutorialplay::TourCheck check(clock, [] { return Course() ? Course()->scenario() : nullptr; });
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) {
    p.scenario()->AddStep([] {
      engine::Scene::FindWithTag("Content")->transform().SetLocalScale({workspace::WorkspaceScaler::MaxScale, workspace::WorkspaceScaler::MaxScale, 1});
    });
    p.EnableBackground(true);
    p.PinchStep("smaller", {250, 0, 0}, {-150, 0, 0}, {-250, 0, 0}, {150, 0, 0}, workspace::WorkspaceScaler::MaxScale);
    p.scenario()->AddStep({}, {}, {}, [] { return false; });
  }));
  ASSERT_TRUE(RunUntil([] { return Step() == 2; })) << "the pinch lesson";
  Seconds(1);
  const auto scale = [] { return engine::Scene::FindWithTag("Content")->transform().localScale().x; };
  EXPECT_EQ(Step(), 2) << "it does not end by itself";
  EXPECT_FLOAT_EQ(scale(), workspace::WorkspaceScaler::MinScale) << "the program is back at full size";
  Screenshot("course-pinch-at-full-size");
  const auto bubble = testsupport::VisibleScreenRect(*Find("Mark")->FindDeep("Bubble"));
  ASSERT_TRUE(bubble.has_value());
  // A phone holds less than the whole program at full size above the bubble: there a state may
  // reach down behind it, but no third of one.
  const float most = layout().name == std::string("phone") ? 1.0f / 3 : 0;
  for (int n = 1; n <= 3; ++n) {
    const auto state = testsupport::VisibleScreenRect(*StateOf(n)->gameObject());
    ASSERT_TRUE(state.has_value()) << "state " << n << " in sight";
    const float w = std::max(0.0f, std::min(state->xMax(), bubble->xMax()) - std::max(state->xMin(), bubble->xMin()));
    const float h = std::max(0.0f, std::min(state->yMax(), bubble->yMax()) - std::max(state->yMin(), bubble->yMin()));
    EXPECT_LE(w * h, most * state->width * state->height) << "state " << n << " lies under the lesson's bubble";
  }
  auto* rect = dynamic_cast<const engine::RectTransform*>(&Find("Workspace")->transform());
  const auto c = rect->GetWorldCorners();
  tutorialplay::DesktopPinch({c[0].x + (c[2].x - c[0].x) * 0.92f, c[0].y + (c[2].y - c[0].y) * 0.88f}, -45, layout().width, layout().height,
                             [this](int n) { Frames(n); });
  EXPECT_FLOAT_EQ(scale(), workspace::WorkspaceScaler::MaxScale);
  EXPECT_EQ(Step(), 3) << "the child's pinch ends it";
  EXPECT_THAT(check.faults(), ::testing::IsEmpty()) << "the hands pinch about the program's middle, on the screen";
}

// The sparkle flies behind the words it celebrates and in the workspace between the bands: over
// the words of the hint's bubble and of the goodbye's card, over the top bar and over the tour's
// progress bar the screen shows the same with the stars as without them, while stars fly there.
TEST_P(CourseDrawer, TheSparkleFliesBehindTheWordsAndBetweenTheBands) {
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) {
    p.ShowArrows([] { return std::string("Look"); }, 64, [] { return std::vector<GameObject*>{StateOf(1)->gameObject(), StateOf(3)->gameObject()}; });
    p.ShowGoodbye();
  }));
  engine::ParticleEmitter* sparkle = Course()->view.particleSystem.Get();
  ASSERT_NE(sparkle, nullptr);
  struct Over {
    const char* what;
    const GameObject* object;
    int* starsOver;  // counts the stars seen over it, frame after frame
  };
  // Over each object (its screen rectangle), what the stars change of the picture, frame after frame.
  const auto look = [&](const std::string& name, const std::vector<Over>& overs) {
    SCOPED_TRACE(name);
    std::vector<engine::Rect> boxes;
    for (const Over& o : overs) {
      const auto box = o.object ? testsupport::VisibleScreenRect(*o.object) : std::nullopt;
      ASSERT_TRUE(box.has_value()) << o.what;
      boxes.push_back(*box);
    }
    std::vector<int> changed(overs.size());
    for (int frame = 0; frame < 10; ++frame) {
      Frames(8);
      for (const engine::ParticleEmitter::Particle& s : sparkle->particles()) {
        const engine::Vector3 at = sparkle->transform().TransformPoint({s.position.x, s.position.y, 0});
        for (std::size_t i = 0; i < boxes.size(); ++i) *overs[i].starsOver += boxes[i].Contains({at.x, at.y});
      }
      if (frame == 5) Screenshot(name);
      const auto with = engine::Offscreen::RenderScreen();
      sparkle->SetEnabled(false);
      const auto without = engine::Offscreen::RenderScreen();
      sparkle->SetEnabled(true);
      ASSERT_TRUE(with && without);
      for (std::size_t i = 0; i < boxes.size(); ++i)
        for (int y = static_cast<int>(boxes[i].yMin()) + 1; y < static_cast<int>(boxes[i].yMax()) - 1; ++y)
          for (int x = static_cast<int>(boxes[i].xMin()) + 1; x < static_cast<int>(boxes[i].xMax()) - 1; ++x) {
            const engine::Color32 a = with->AtScreen(x, y), b = without->AtScreen(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++changed[i];
          }
    }
    for (std::size_t i = 0; i < overs.size(); ++i) EXPECT_EQ(changed[i], 0) << "pixels of " << overs[i].what << " under the stars";
  };
  // The stars reach the bands in one of the two celebrations at least (a tablet's hint throws
  // them lower), and the words in each.
  int overTop = 0, overBar = 0;
  const Over top{"the top bar", Find("TopBar"), &overTop}, bar{"the tour's bar", Find(kTourProgressName), &overBar};
  ASSERT_TRUE(RunUntil([] { return Shown("Mark"); }));
  ASSERT_TRUE(sparkle->isPlaying());
  int overWords = 0;
  // The words' own box: a card's rounded corners show what lies behind them.
  look("course-hint-sparkle",
       {{"the words", Course()->view.bubble.Get()->gameObject()->GetComponentInChildren<engine::Text>()->gameObject(), &overWords}, top, bar});
  EXPECT_GT(overWords, 0) << "the stars fly over the hint's words";
  TapAt({5, 5});
  ASSERT_TRUE(RunUntil([] { return Shown("Goodbye"); }));
  ASSERT_TRUE(sparkle->isPlaying());
  overWords = 0;
  look("course-goodbye-sparkle", {{"the words", Find("Goodbye")->FindDeep("Card")->GetComponentInChildren<engine::Text>()->gameObject(), &overWords}, top, bar});
  EXPECT_GT(overWords, 0) << "the stars fly over the goodbye's words";
  EXPECT_GT(overTop, 0) << "the stars fly over the top bar's place";
  EXPECT_GT(overBar, 0) << "the stars fly over the tour's bar";
}

// The lessons "smaller" and "bigger" follow each other: each ends only on a pinch its own way. A
// desktop's Ctrl-drag pulled on past the point between its two fingers closes them and holds them
// there; it does not spread them again and end the next lesson too.
TEST_P(CourseDrawer, APinchEndsOnlyTheLessonOfItsOwnDirection) {
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) {
    p.EnableBackground(true);
    p.PinchStep("smaller", {250, 0, 0}, {-150, 0, 0}, {-250, 0, 0}, {150, 0, 0}, workspace::WorkspaceScaler::MaxScale);
    p.PinchStep("bigger", {100, 0, 0}, {150, 0, 0}, {-100, 0, 0}, {-150, 0, 0}, workspace::WorkspaceScaler::MinScale);
    p.scenario()->AddStep({}, {}, {}, [] { return false; });
  }));
  const auto scale = [] { return engine::Scene::FindWithTag("Content")->transform().localScale().x; };
  const auto pinch = [this](float dx) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(&Find("Workspace")->transform());
    const auto c = rect->GetWorldCorners();
    // As a hand drags, for longer than the glide the next lesson begins with.
    tutorialplay::DesktopPinch({c[0].x + (c[2].x - c[0].x) * 0.92f, c[0].y + (c[2].y - c[0].y) * 0.88f}, dx, layout().width, layout().height,
                               [this](int n) { Frames(n); }, 48);
    Seconds(TourFraming::kGlideSeconds + 0.2);
  };
  ASSERT_TRUE(RunUntil([] { return Step() == 1; })) << "the lesson \"smaller\"";
  Seconds(TourFraming::kGlideSeconds + 0.2);
  pinch(-3 * engine::WindowInput::kPinchSpan);  // far past the point between the fingers
  EXPECT_FLOAT_EQ(scale(), workspace::WorkspaceScaler::MaxScale);
  EXPECT_EQ(Step(), 2) << "the pinch ended \"smaller\" and leaves \"bigger\" to the next one";
  pinch(3 * engine::WindowInput::kPinchSpan);
  EXPECT_FLOAT_EQ(scale(), workspace::WorkspaceScaler::MinScale);
  EXPECT_EQ(Step(), 3) << "a spread ends \"bigger\"";
}

// The last chapter glides the program up to show its white placeholders under it: the free choice
// that follows shows every state whole, the start state's flag with it, below the top bar and
// above the tour's line.
TEST_P(CourseDrawer, TheLastChaptersFirstChoiceShowsEveryStateWholeWithItsFlag) {
  ASSERT_NO_FATAL_FAILURE(Start(
      [](Probe& p) {
        const auto small = std::make_shared<engine::Ref<GameObject>>(), large = std::make_shared<engine::Ref<GameObject>>();
        p.EnableBackground(true);
        p.CreatePlaceholderStep(256, engine::Color::White(), {-300, -600}, [small](GameObject* g) { *small = g->ref(); });
        p.CreatePlaceholderStep(384, engine::Color::White(), {300, -600}, [large](GameObject* g) { *large = g->ref(); });
        p.CreateTransitionStep([] { return StateOf(5)->gameObject(); }, [small] { return small->Get(); }, {});
        p.CreateTransitionStep([small] { return small->Get(); }, [large] { return large->Get(); }, {});
        p.CenterContentStep({0, -400, 0});
        p.CreateActionAny({}, [small] { return small->Get(); }, {});
      },
      true, kFourChapters));
  ASSERT_TRUE(RunUntil([] { return Step() == 6; }, 5)) << "the free choice";
  Seconds(1);
  Screenshot("course-your-turn-framed");
  const auto view = TourFraming::VisibleWorkspace();
  ASSERT_TRUE(view.has_value());
  const auto shown = [&view](const GameObject& g) { return ShareIn(g, *view); };
  // The tablet holds the whole program at the workspace's smallest zoom; the phone does not, and
  // there a state shows whole or not at all.
  const bool roomy = std::string(GetParam().name) == testsupport::kTablet.name;
  GameObject* flag = Find("Flag");
  ASSERT_NE(flag, nullptr);
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const float part = shown(*StateOf(n)->gameObject());
    if (roomy) EXPECT_EQ(part, 1) << "whole in sight";
    else EXPECT_TRUE(part == 0 || part == 1) << "not cut at the workspace's edge: " << part;
  }
  const float flagPart = shown(*flag);
  if (roomy) EXPECT_EQ(flagPart, 1) << "the start flag whole in sight, under no button of the top bar";
  else EXPECT_TRUE(flagPart == 0 || flagPart == 1) << "the start flag not cut under the top bar: " << flagPart;
}

// A sound drawer the child opens (as in the chapter about states) lies over the left of the
// workspace, where the program's first state stands: the program moves out from under it, every
// state in sight beside the drawer, and the hand carries the sound from its item onto the state it
// is to join.
TEST_P(CourseDrawer, TheOpenDrawerLeavesEveryStateInSightAndTheHandOnItsTarget) {
  tutorialplay::TourCheck check(clock, [] { return Course() ? Course()->scenario() : nullptr; });
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) {
    p.ShowCategory(Dock::Sounds);
    ObjectCreator* seventh = tutorials::GetCreator<SoundDataHolder>(tutorials::GetCategory(engine::Scene::FindObjectOfType<Dock>()), 6);
    p.CreateAction(seventh ? seventh->ref<ObjectCreator>() : engine::Ref<ObjectCreator>(), [] { return StateOf(3); }, {});
  }));
  ASSERT_TRUE(RunUntil([&check] { return check.LookedAtCurrent(); }, 2));
  Tap("Category 0");
  ASSERT_TRUE(RunUntil([] { return Step() == 2; }, 3)) << "the drop step";
  ASSERT_TRUE(RunUntil([&check] { return check.LookedAtCurrent(); }, 2));
  Screenshot("course-drawer-open");
  EXPECT_THAT(check.faults(), ::testing::IsEmpty());
  const auto drawer = testsupport::VisibleScreenRect(*Find("DockClip"));
  ASSERT_TRUE(drawer.has_value());
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const auto state = testsupport::VisibleScreenRect(*StateOf(n)->gameObject());
    ASSERT_TRUE(state.has_value()) << "in sight";
    EXPECT_FALSE(state->Overlaps(*drawer)) << "not under the drawer";
  }
  // The hand's gesture ends on the state, where it stands now.
  GameObject* hand = Course()->scenario()->animators[0].hand.Get();
  ASSERT_NE(hand, nullptr);
  const auto near = [hand] {
    const engine::Vector3 d = hand->transform().position() - StateOf(3)->transform().position();
    return hand->activeInHierarchy() && std::abs(d.x) < 2 && std::abs(d.y) < 2;
  };
  EXPECT_TRUE(RunUntil(near, 3)) << "the hand reaches the state";
  // The child follows the hand.
  GameObject* item = Find("Dock action sound 7");
  ASSERT_NE(item, nullptr);
  const auto at = [](const engine::Component* c) {
    const engine::Vector3 p = c->transform().position();
    return engine::Vector2{p.x, p.y};
  };
  Drag(CentreOf(item), at(StateOf(3)), 12);
  Seconds(0.5);
  ASSERT_NE(find::Sound(6), nullptr);
  if (find::StateHolding(find::Sound(6)) != StateOf(3)) {
    // Dropped beside it, the tile waits on its own; the hand now goes from it to the state.
    Drag(at(find::Sound(6)), at(StateOf(3)), 12);
    Seconds(0.5);
  }
  EXPECT_EQ(find::StateHolding(find::Sound(6)), StateOf(3));
}

// In the free choice a tile the child made before takes taps only; a new tile carried from the
// drawer across it to an empty place is still let go there: it makes a state of its own, and the
// bin's lid, open while a tile is carried, closes again.
TEST_P(CourseDrawer, ATileCarriedAcrossAnEarlierChoiceIsLetGoWhereTheFingerLifts) {
  ASSERT_NO_FATAL_FAILURE(Start([](Probe& p) {
    p.CreateActionAny([] { return std::vector<GameObject*>{find::Tile<SoundDataHolder>()->gameObject()}; }, [] { return Find("Workspace"); }, {});
  }));
  Tap("Category 1");
  Seconds(0.7);
  GameObject* item = Find("Dock action blink");
  ASSERT_NE(item, nullptr);
  const auto at = [](const GameObject* g) {
    const engine::Vector3 p = g->transform().position();
    return engine::Vector2{p.x, p.y};
  };
  const GameObject* earlier = find::Tile<SoundDataHolder>()->gameObject();
  const engine::Vector3 bare = engine::Scene::FindWithTag("Content")->transform().TransformPoint({-300, -200, 0});
  const engine::Vector2 from = CentreOf(item), over = at(earlier), to{bare.x, bare.y};
  Press(from);
  for (int i = 1; i <= 10; ++i) MoveTo(from + (over - from) * (static_cast<float>(i) / 10));
  Frames(2);
  for (int i = 1; i <= 10; ++i) MoveTo(over + (to - over) * (static_cast<float>(i) / 10));
  Release(to);
  Seconds(0.5);
  Screenshot("course-free-choice-carried-across");
  BlinkDataHolder* blink = find::Tile<BlinkDataHolder>();
  ASSERT_NE(blink, nullptr) << "the drawer gave the tile";
  State* made = find::StateHolding(blink);
  ASSERT_NE(made, nullptr) << "let go, it made a state";
  EXPECT_NE(made, StateOf(1));
  EXPECT_EQ(engine::Scene::FindObjectOfType<DeleteAreaCode>()->opening(), 0) << "the lid closed: nothing is carried";
  EXPECT_FALSE(Course()->scenario()->launched()) << "the step took the drop";
}

// The chapter's message leaves the program the larger part of what the child sees, on a phone
// held sideways as on a tablet: the card beside the program or over it, the whole text on it at no
// less than the body's size, every state in sight and none under the card.
TEST_P(CourseDrawer, TheMessageLeavesTheProgramTheLargerPartOfTheWorkspace) {
  const std::string text = "Handlungen innerhalb eines Zustandes werden gleichzeitig durchgef\u00fchrt.";
  ASSERT_NO_FATAL_FAILURE(Start([text](Probe& p) { p.ShowMessage([text] { return text; }); }));
  ASSERT_TRUE(Shown("Message"));
  Seconds(0.4);
  Screenshot("course-de-message-beside-the-program");
  const auto view = TourFraming::VisibleWorkspace();
  const auto card = testsupport::VisibleScreenRect(*Course()->view.messageCard.Get()->gameObject());
  ASSERT_TRUE(view && card);
  const float coveredWidth = std::min(card->xMax(), view->xMax()) - std::max(card->xMin(), view->xMin());
  const float coveredHeight = std::min(card->yMax(), view->yMax()) - std::max(card->yMin(), view->yMin());
  EXPECT_LE(coveredWidth * coveredHeight, 0.5f * view->width * view->height) << "the card takes half the workspace at most";
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const auto state = testsupport::VisibleScreenRect(*StateOf(n)->gameObject());
    ASSERT_TRUE(state.has_value()) << "in sight";
    EXPECT_TRUE(view->Contains(state->center())) << "within the workspace";
    EXPECT_FALSE(state->Overlaps(*card)) << "not under the card";
  }
  ASSERT_NE(Find("Flag"), nullptr);
  EXPECT_EQ(ShareIn(*Find("Flag"), *view), 1) << "the start flag whole, under no button of the top bar";
  const engine::Text* label = Course()->view.messageCard.Get()->gameObject()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), text) << "whole, not cut";
  EXPECT_GE(label->fontSize(), kit::FontSize(label->gameObject(), kit::TextStyle::Body)) << "it reads at the body's size at least";
}

// Arrows of one hint leave the bubble side by side: none lies over another, also where the targets
// stand in one line from the bubble (chapter 4's wait and notification nearly do), and each still
// points at its target and ends the hint's offset short of it, an offset of the program's units: a
// program zoomed out keeps each arrow nearer its own state than any other, and passes over no
// other state on its way.
TEST_P(CourseDrawer, AHintsArrowsNeverLieOverOneAnother) {
  struct Case {
    const char* name;
    std::vector<engine::Vector2> targets;  // from the bubble's middle, millimetres (none: the wait and the notification)
    bool zoomedOut = false;                // the program at its smallest zoom when the hint begins
  };
  static const std::vector<Case> cases = {
      {"the wait and the notification", {}},
      {"the wait and the notification, zoomed out", {}, true},
      {"two in one line straight above", {{0, 30}, {0, 60}}},
      {"two in one line up to the left", {{-25, 25}, {-50, 50}}},
      {"two almost in one line up to the right", {{40, 28}, {75, 50}}},
      {"three in one line above", {{0, 25}, {0, 45}, {0, 65}}},
      {"a near one beside a far one", {{-10, 22}, {30, 65}}},
  };
  static std::vector<engine::Ref<GameObject>> marks;
  marks.clear();
  const auto targets = [](const Case& c) {
    return [&c] {
      if (c.zoomedOut)
        if (GameObject* content = engine::Scene::FindWithTag("Content"))
          content->transform().SetLocalScale({workspace::WorkspaceScaler::MaxScale, workspace::WorkspaceScaler::MaxScale, 1});
      if (c.targets.empty()) return std::vector<GameObject*>{StateOf(4)->gameObject(), StateOf(5)->gameObject()};
      GameObject* mark = Course()->view.mark.Get();
      const float mm = kit::UnitsPerMm(mark) * mark->transform().lossyScale().x;
      std::vector<GameObject*> out;
      for (const engine::Vector2 at : c.targets) {
        GameObject* g = kit::Node(mark->parent(), "Target", {}, {});
        g->transform().SetPosition(mark->transform().position() + engine::Vector3{at.x * mm, at.y * mm, 0});
        marks.push_back(g->ref());
        out.push_back(g);
      }
      return out;
    };
  };
  constexpr float kOffset = 128;
  ASSERT_NO_FATAL_FAILURE(Start(
      [&targets](Probe& p) {
        for (const Case& c : cases) p.ShowArrows([] { return std::string("Specials"); }, kOffset, targets(c));
        p.scenario()->AddStep({}, {}, {}, [] { return false; });
      },
      true, kFourChapters));
  const auto& arrows = Course()->view.arrows;
  GameObject* mark = Find("Mark");
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RunUntil([n] { return Step() == static_cast<int>(n) && Shown("Mark"); }, 3));
    Seconds(TourFraming::kGlideSeconds + 0.1);
    if (n == 0) Screenshot("course-specials-arrows");
    const std::vector<GameObject*> aims = c.targets.empty() ? std::vector<GameObject*>{StateOf(4)->gameObject(), StateOf(5)->gameObject()}
                                                            : [&] {
                                                                std::vector<GameObject*> out;
                                                                for (std::size_t k = marks.size() - c.targets.size(); k < marks.size(); ++k) out.push_back(marks[k].Get());
                                                                return out;
                                                              }();
    std::vector<tutorials::ArrowQuad> quads;
    for (std::size_t i = 0; i < aims.size(); ++i) {
      SCOPED_TRACE(i);
      engine::RectTransform* arrow = arrows[i].Get();
      ASSERT_TRUE(arrow->gameObject()->activeInHierarchy());
      const auto corners = arrow->GetWorldCorners();
      quads.push_back({engine::Vector2{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y}, {corners[2].x, corners[2].y}, {corners[3].x, corners[3].y}});
      // It points from its foot at its target and ends the offset short of it.
      const engine::Vector3 d = aims[i]->transform().position() - arrow->transform().position();
      const engine::Vector3 up = arrow->TransformDirection({0, 1, 0});
      EXPECT_NEAR(up.x, d.Normalized().x, 1e-3);
      EXPECT_NEAR(up.y, d.Normalized().y, 1e-3);
      const engine::Vector3 tip = (corners[1] + corners[2]) / 2;
      const float zoom = c.targets.empty() ? engine::Scene::FindWithTag("Content")->transform().localScale().x : 1.0f;
      if (c.zoomedOut) {
        EXPECT_LT(zoom, 1) << "the program stays zoomed out";
      }
      EXPECT_NEAR((aims[i]->transform().position() - tip).Magnitude(), kOffset * zoom * mark->transform().lossyScale().x, 1) << "ends the offset short";
      for (int k = 1; c.targets.empty() && k <= 5; ++k) {
        if (StateOf(k)->gameObject() == aims[i]) continue;
        EXPECT_GT((StateOf(k)->transform().position() - tip).Magnitude(), (aims[i]->transform().position() - tip).Magnitude())
            << "the arrow ends nearer state " << k << " than its own";
        const auto box = dynamic_cast<const engine::RectTransform&>(StateOf(k)->transform()).GetWorldCorners();
        EXPECT_GT(tutorials::QuadSeparation(quads.back(), tutorials::BoxQuad({std::min(box[0].x, box[2].x), std::min(box[0].y, box[2].y)},
                                                                            {std::max(box[0].x, box[2].x), std::max(box[0].y, box[2].y)})),
                  0)
            << "the arrow crosses state " << k << " on its way";
      }
      // Its foot lies on the bubble.
      const auto bubble = testsupport::VisibleScreenRect(*Find("Mark")->FindDeep("Bubble"));
      ASSERT_TRUE(bubble.has_value());
      const engine::Vector3 foot = arrow->transform().position();
      EXPECT_TRUE(engine::Rect::MinMax(bubble->xMin() - 1, bubble->yMin() - 1, bubble->xMax() + 1, bubble->yMax() + 1).Contains({foot.x, foot.y}))
          << "its foot on the bubble";
      EXPECT_FALSE(bubble->Contains({tip.x, tip.y})) << "it reaches out of the bubble";
      if (c.targets.empty()) {
        // The bubble hides nothing of a state it points at, and half an arrow shows at least.
        const auto state = testsupport::VisibleScreenRect(*aims[i]);
        ASSERT_TRUE(state.has_value());
        EXPECT_FALSE(state->Overlaps(*bubble)) << "the state lies under the bubble";
        EXPECT_GE(tip.y - bubble->yMax(), arrow->rect().height / 2 * mark->transform().lossyScale().y * std::abs(up.y)) << "hardly an arrow";
      }
    }
    for (std::size_t i = 0; i < quads.size(); ++i)
      for (std::size_t j = i + 1; j < quads.size(); ++j) EXPECT_GT(tutorials::QuadSeparation(quads[i], quads[j]), 0) << "arrows " << i << " and " << j << " overlap";
    // Moved for the arrows, the program stays in sight, its start flag too.
    if (c.targets.empty()) {
      const auto view = TourFraming::VisibleWorkspace();
      ASSERT_TRUE(view.has_value());
      for (int k = 1; k <= 5; ++k) EXPECT_GT(ShareIn(*StateOf(k)->gameObject(), *view), 0.99f) << "state " << k << " shows whole";
      EXPECT_GT(ShareIn(*Find("Flag"), *view), 0.99f) << "the start flag shows";
    }
    TapAt({5, 5});
    Frames(2);
  }
}

// Chapter 4's hint on the program a child has built by then (the light's state holding three
// tiles), at full size and at the smallest zoom, on a phone as on a tablet: each arrow shows 12 mm
// at least beyond the bubble (a phone's bubble over the workspace's middle left it 8.8 mm), crosses
// no state it does not point at nor another arrow, the states it points at show whole, and the
// bubble lies over no state and under no band (the dock, the top bar, the tour's bar and line).
TEST_P(CourseDrawer, ChapterFoursHintShowsEachArrowAStretchOnTheChildsProgram) {
  ASSERT_NO_FATAL_FAILURE(Start(
      [](Probe& p) {
        for (const bool zoomedOut : {false, true})
          p.ShowArrows([] { return std::string("Specials"); }, 128, [zoomedOut] {
            if (zoomedOut)
              engine::Scene::FindWithTag("Content")->transform().SetLocalScale({workspace::WorkspaceScaler::MaxScale, workspace::WorkspaceScaler::MaxScale, 1});
            return std::vector<GameObject*>{StateOf(4)->gameObject(), StateOf(5)->gameObject()};
          });
        p.scenario()->AddStep({}, {}, {}, [] { return false; });
      },
      true, kFourChaptersPlayed));
  for (const int n : {0, 1}) {
    SCOPED_TRACE(n == 0 ? "at full size" : "zoomed out");
    ASSERT_TRUE(RunUntil([n] { return Step() == n && Shown("Mark"); }, 3));
    Seconds(TourFraming::kGlideSeconds * 2 + 0.2);
    Screenshot(std::string("course-specials-child-") + (n == 0 ? "full" : "zoomed-out"));
    EXPECT_THAT(tutorialplay::HintFaults(*Course(), {StateOf(4)->gameObject(), StateOf(5)->gameObject()}), ::testing::IsEmpty());
    TapAt({5, 5});
    Frames(2);
  }
}

// The last chapter as the child plays it, on a program that is more than a phone shows even zoomed
// out: at every step the states it is about and what the child acts on show whole, no state is cut
// at the workspace's edges (each shows whole or not at all), and once the drawer has closed for the
// arrows the program comes back beside the dock instead of staying where the open drawer pushed it;
// without a robot the run's notice leaves it so too.
TEST_P(CourseDrawer, TheLastChapterShowsWhatEachStepIsAboutWholeAndCutsNoState) {
  tutorialplay::TourCheck check(clock, [] { return Course() ? Course()->scenario() : nullptr; });
  ASSERT_NO_FATAL_FAILURE(Start(
      [](Probe& p) {
        p.YourTurn([] { return StateOf(5); });
        p.scenario()->AddStep({}, {}, {}, [] { return false; });
      },
      true, kFourChaptersPlayed));
  const std::string shot = std::string("course-your-turn-") + GetParam().name + "-";
  const auto at = [](const GameObject* g) {
    const engine::Vector3 p = g->transform().position();
    return engine::Vector2{p.x, p.y};
  };
  // Every state whole or out of sight, and each of `about` whole, once the step has framed them.
  const auto look = [&](const std::string& name, std::vector<const GameObject*> about) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(RunUntil([&check] { return check.LookedAtCurrent(); }, 3));
    Seconds(0.3);
    Screenshot(shot + name);
    const auto view = TourFraming::VisibleWorkspace();
    ASSERT_TRUE(view.has_value());
    for (State* s : engine::Scene::FindObjectsOfType<State>()) {
      const float part = ShareIn(*s->gameObject(), *view);
      EXPECT_TRUE(part == 0 || part == 1) << "a state cut at the workspace's edge: " << part << " of it shows";
    }
    for (const GameObject* g : about) EXPECT_EQ(ShareIn(*g, *view), 1) << g->name() << " whole in sight";
  };
  const auto drag = [&](const char* item, const std::function<engine::Vector2()>& to) {
    ASSERT_NE(Find(item), nullptr) << item;
    Drag(CentreOf(Find(item)), to(), 12);
    Seconds(0.6);
  };

  ASSERT_TRUE(RunUntil([] { return Step() == 6; }, 5)) << "the first free choice";
  ASSERT_NO_FATAL_FAILURE(look("first-choice", {PlaceholderAt(-300, -600), StateOf(5)->gameObject()}));
  Tap("Category 1");
  Seconds(0.7);
  ASSERT_NO_FATAL_FAILURE(look("first-choice-drawer-open", {PlaceholderAt(-300, -600)}));
  drag("Dock action blink", [&] { return CentreOf(PlaceholderAt(-300, -600)); });
  State* small = find::StateOf<BlinkDataHolder>();
  ASSERT_NE(small, nullptr);

  ASSERT_TRUE(RunUntil([] { return Step() == 8; }, 3)) << "the second free choice";
  ASSERT_NO_FATAL_FAILURE(look("second-choice", {PlaceholderAt(300, -600), small->gameObject()}));
  Tap("Category 0");
  Seconds(0.7);
  drag("Dock action sound 2", [&] { return CentreOf(PlaceholderAt(300, -600)); });
  State* large = find::StateHolding(find::Sound(1));
  ASSERT_NE(large, nullptr);

  ASSERT_TRUE(RunUntil([] { return Step() == 10; }, 3)) << "the tile into the large state";
  ASSERT_NO_FATAL_FAILURE(look("into-the-large-state", {large->gameObject()}));
  Tap("Category 1");
  Seconds(0.7);
  drag("Dock action light", [&] { return at(large->gameObject()) + CentreOf(Find("Dock action light")) - at(Find("Dock action light")); });
  LightDataHolder* third = nullptr;
  for (LightDataHolder* l : engine::Scene::FindObjectsOfType<LightDataHolder>())
    if (find::StateHolding(l) != StateOf(2)) third = l;
  ASSERT_NE(third, nullptr);
  if (find::StateHolding(third) != large) {
    Drag(at(third->gameObject()), at(large->gameObject()), 12);
    Seconds(0.6);
  }
  ASSERT_EQ(find::StateHolding(third), large);

  ASSERT_TRUE(RunUntil([] { return Step() == 13; }, 3)) << "the arrows";
  ASSERT_NO_FATAL_FAILURE(look("arrows", {StateOf(5)->gameObject(), small->gameObject(), large->gameObject()}));
  EXPECT_EQ(engine::Scene::FindObjectOfType<Dock>()->SelectedCategory(), -1) << "the drawer has closed";
  {
    // Back beside the dock: no more room left of the three states than right of them.
    const auto view = TourFraming::VisibleWorkspace();
    const auto left = testsupport::VisibleScreenRect(*StateOf(5)->gameObject());
    const auto right = testsupport::VisibleScreenRect(*large->gameObject());
    ASSERT_TRUE(view && left && right);
    EXPECT_LE(left->xMin() - view->xMin(), view->xMax() - right->xMax() + 1) << "the program stays right, where the drawer pushed it";
  }
  Tap("Connect");
  Frames(3);
  Drag(at(small->gameObject()), at(large->gameObject()), 12);
  Seconds(0.3);
  Drag(at(StateOf(5)->gameObject()), at(small->gameObject()), 12);
  Seconds(0.3);
  EXPECT_NE(find::Arrow(StateOf(5), small), nullptr);
  EXPECT_NE(find::Arrow(small, large), nullptr);
  ASSERT_TRUE(RunUntil([] { return Step() >= 18; }, 3)) << "the run";
  // No robot here: the notice says so, and the program stands beside it in the room between the
  // bands, every state whole or out of sight, none under the notice.
  ASSERT_TRUE(Shown("NoRobot"));
  ASSERT_NO_FATAL_FAILURE(look("run-without-robot", {}));
  const auto notice = testsupport::VisibleScreenRect(*Find("NoRobot"));
  ASSERT_TRUE(notice.has_value());
  for (State* s : engine::Scene::FindObjectsOfType<State>())
    if (const auto r = testsupport::VisibleScreenRect(*s->gameObject())) {
      EXPECT_FALSE(r->Overlaps(*notice)) << "a state under the notice";
    }
  EXPECT_THAT(check.faults(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, CourseDrawer, ::testing::ValuesIn(testsupport::kLayoutStyles), testsupport::LayoutStyleName);

}  // namespace
