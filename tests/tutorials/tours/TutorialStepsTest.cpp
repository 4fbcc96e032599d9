// The tutorial framework's step builders on the tour test screen, driven by the mouse: what each
// admits, when it ends, its hand and pulse, the settings pop-up steps, the connect rule, the guide
// arrow's geometry, the progress steps and the completion steps.
#include <gtest/gtest.h>

#include <cmath>

#include "TourScreen.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Graphic.h"
#include "handover/Handover.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/TransitionCreator.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "tutorials/tours/Tutorial.h"
#include "tutorials/tours/TutorialDock.h"
#include "statemachine/editor/ProgramStep.h"
#include "engine/ui/UiInput.h"
#include "tutorials/tours/TutorialProgressBar.h"
#include "tutorials/tours/TutorialProjects.h"
#include "engine/core/Log.h"
#include "ui/widgets/ColorWheel.h"
#include "ui/widgets/RoundSlider.h"

namespace tourtest {
namespace {

using engine::GameObject;
using engine::Vector3;

// Runs the steps a test supplies through the tutorial's normal set-up. The script goes first and
// the base set-up last, so the tour starts with the script's steps already in place.
class TestTutorial : public Tutorial {
public:
  using Tutorial::Tutorial;
  // Static because it has to be set before the instance is built. Start fills it and TearDown
  // clears it, since the lambdas hold references to locals of a test that has finished by then.
  static inline std::function<void(TestTutorial&)> script;
  bool SetupScenario() override {
    if (script) script(*this);
    return Tutorial::SetupScenario();
  }
};

// A settings panel as the editor's pop-up holds it: the pop-up with "Window" and "Destroy".
class FakeSettings : public SettingsCode {};

// Fixture that builds a new tutorial with each Start call. Tests write their steps as a script,
// then check the index of the current step, the hand and the clicks that got through.
class TutorialSteps : public TourScreen {
protected:
  void SetUp() override {
    TourScreen::SetUp();
    OpenTour();
    // The bar has to exist before the tutorial does, because building progress steps already
    // raises its total.
    bar = BuildTutorialProgressBar(Find("TourScreen"), {}, {.anchorMin = {0.3f, 0.9f}, .anchorMax = {0.7f, 0.95f}});
  }
  void TearDown() override {
    TestTutorial::script = nullptr;
    TourScreen::TearDown();
  }
  // Builds the tutorial (its script runs a frame later) and runs that frame.
  TestTutorial& Start(std::function<void(TestTutorial&)> steps) {
    TestTutorial::script = std::move(steps);
    TutorialHost host;
    // The screen's plain buttons play the editor's roles: A is start, B is connect and C is
    // delete. Tests that name a button by its letter rely on this mapping.
    host.parts = {.backButton = Find("Back")->ref(), .background = Find("Background")->ref(), .targetGraphic = FindAll("Target")->ref(),
                  .startButton = Find("A")->ref(), .connectButton = Find("B")->ref(), .deleteButton = Find("C")->ref()};
    for (std::size_t i = 0; i < 3; ++i) host.hands[i] = Tour().animators[i].hand;
    GameObject* made = engine::Instantiate([&](GameObject* parent) { return BuildTutorialObject<TestTutorial>(parent, host, "Tutorial"); },
                                           Find("TourScreen"));
    tutorial = made->GetComponent<TestTutorial>();
    Frames(1);
    return *tutorial;
  }
  Scenario& tour() const { return *tutorial->scenario(); }
  GameObject* hand() const { return tutorial->scenario()->animators[0].hand.Get(); }
  static GameObject* FindAll(const std::string& name) { return Find("TourScreen")->FindDeep(name); }

  // Opens the pop-up of the fake panel above everything; its "Destroy" closes it.
  void OpenPanel() {
    auto* popup = kit::Node(Find("TourScreen"), "Popup");
    // The listener destroys the whole pop-up, with its window and panel, in one go. The anchors
    // keep this button (from 0.62) clear of the window (up to 0.6), so a tap in the centre of one
    // cannot hit the other.
    kit::Panel(popup, {.name = "Destroy", .colour = kit::Palette::Red(), .sprite = "", .catchesTaps = true,
                       .place = {.anchorMin = {0.62f, 0.55f}, .anchorMax = {0.7f, 0.65f}}})
        ->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([p = popup->ref()] { engine::Destroy(p.Get()); });
    auto* window = kit::Panel(popup, {.name = "Window", .catchesTaps = true,
                                      .place = {.anchorMin = {0.4f, 0.4f}, .anchorMax = {0.6f, 0.6f}}});
    window->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks["Window"]; });
    // The steps learn from this component that a settings panel is open. The gesture test later
    // adds its slider below the same node.
    kit::Node(popup, "Panel")->AddComponent<FakeSettings>();
  }

  // Points to the tutorial of the latest Start. Tests that call Start in a loop destroy its object
  // and run a frame before the next round.
  TestTutorial* tutorial = nullptr;
  TutorialProgressBar* bar = nullptr;
};

TEST_F(TutorialSteps, ToolButtonStepsAdmitTheirButtonAndEndOnTheToolState) {
  // One step to try: its button, the tool chosen beforehand, the change that must end it, and
  // whether it pulses the button or shows the hand.
  struct Case {
    const char* name;
    std::function<void(TestTutorial&)> build;
    const char* button;
    CodeSession::Tool initial;
    std::function<void()> reach;
    bool pulses, hand;
  };
  // The second row ends by choosing the eraser rather than by a tap on connect, so the step has to
  // watch whether connect is still the chosen tool and not which button was pressed.
  const Case cases[] = {
      {"connect on", [](TestTutorial& t) { t.ConnectButtonStep(true); }, "B", CodeSession::Tool::None,
       [this] { Session().Choose(CodeSession::Tool::Connect); }, false, true},
      {"connect off, whoever switched it", [](TestTutorial& t) { t.ConnectButtonStep(false); }, "B", CodeSession::Tool::Connect,
       [this] { Session().Choose(CodeSession::Tool::Eraser); }, false, true},
      {"eraser on", [](TestTutorial& t) { t.DeleteButtonStep(true); }, "C", CodeSession::Tool::None,
       [this] { Session().Choose(CodeSession::Tool::Eraser); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Chosen before Start, so that the step does not find its end state already reached when it
    // launches.
    Session().Choose(c.initial);
    clicks.clear();
    Start(c.build);
    ASSERT_TRUE(tour().launched());
    for (const char* other : {"A", "B", "C"})
      if (std::string(other) != c.button) TapObject(other);
    EXPECT_TRUE(clicks.empty()) << "only the step's button is admitted";
    // The tap does not finish the step: the hand and the pulse are still expected after it. The
    // tool change made by reach() does, and the button must then be back at scale 1.
    TapObject(c.button);
    EXPECT_EQ(Clicks(c.button), 1);
    EXPECT_EQ(hand()->activeSelf(), c.hand);
    if (c.hand) {
      EXPECT_LT(hand()->transform().localScale().y, 0) << "the connect hand is mirrored";
    }
    if (c.pulses) {
      EXPECT_GT(Find(c.button)->transform().localScale().x, 1.0f);
    }
    c.reach();
    Frames(4);
    EXPECT_FALSE(tour().launched());
    EXPECT_FLOAT_EQ(Find(c.button)->transform().localScale().x, 1.0f);
    engine::Destroy(tutorial->gameObject());
    Frames(1);
  }
}

TEST_F(TutorialSteps, ShowFromToAdmitsOnlyItsStartAndNeverClicksThere) {
  bool done = false;
  std::vector<std::string> calls;
  Start([&](TestTutorial& t) {
    // The start object is given as a lambda, the marker's place as coordinates. The step ends when
    // the last lambda turns true; the two before it record that start and end each run once, in
    // that order.
    t.ShowFromToTarget([] { return Find("A"); }, {300, -100}, [&] { calls.push_back("start"); }, [&] { calls.push_back("end"); },
                       [&] { return done; });
  });
  GameObject* target = FindAll("Target");
  EXPECT_TRUE(target->activeSelf());
  EXPECT_FLOAT_EQ(target->transform().localPosition().x, 300);
  EXPECT_FLOAT_EQ(target->transform().localPosition().y, -100);
  EXPECT_TRUE(hand()->activeSelf());
  Seconds(1.5);  // pressed, then moved to the marker
  EXPECT_NEAR(hand()->transform().position().x, target->transform().position().x, 0.5);
  EXPECT_NEAR(hand()->transform().position().y, target->transform().position().y, 0.5);
  TapObject("A");
  TapObject("B");
  EXPECT_TRUE(clicks.empty()) << "a press on the start is a drag, never a click; elsewhere nothing";
  done = true;
  Frames(1);
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
}

TEST_F(TutorialSteps, ShowTapPulsesItsObjectAndTapsAtTheOffset) {
  // The offset moves only the hand, 20 upwards; the pulse and the admitted tap stay with C itself.
  Start([&](TestTutorial& t) { t.ShowTap([] { return Find("C"); }, [this] { return Clicks("C") == 1; }, {0, 20, 0}); });
  const Vector3 c = Find("C")->transform().localPosition();
  EXPECT_NEAR(hand()->transform().localPosition().x, c.x, 0.5);
  EXPECT_NEAR(hand()->transform().localPosition().y, c.y + 20, 0.5) << "placed on C, then moved by the offset";
  TapObject("A");
  EXPECT_GT(Find("C")->transform().localScale().x, 1.0f);
  EXPECT_EQ(Clicks("A"), 0);
  TapObject("C");
  Frames(1);
  EXPECT_FALSE(tour().launched());
}

TEST_F(TutorialSteps, SettingsStepOpensWaitsRunsTheCallersStepsAndClosesInsideThePopUp) {
  int innerBuilt = 0;
  clicks.clear();
  Find("A")->GetComponent<engine::Button>()->onClick.AddListener([this] { OpenPanel(); });
  Start([&](TestTutorial& t) {
    // SettingsStep makes four steps here: 0 opens the panel with the tap on A, 1 is the pause, 2
    // is the caller's tap on the window and 3 closes the pop-up. The caller's lambda runs while no
    // panel is open yet, so what it needs from the panel must be looked up later; that is why
    // "Window" is found inside a lambda.
    t.SettingsStep<engine::Button, FakeSettings>([] { return Find("A")->GetComponent<engine::Button>(); },
                                                 [&](std::function<FakeSettings*()> panel) {
                                                   ++innerBuilt;
                                                   t.ShowTap([] { return Find("Window"); }, [this] { return Clicks("Window") == 1; });
                                                   (void)panel;
                                                 });
  });
  EXPECT_EQ(innerBuilt, 1) << "the caller's steps are added when the step is built";
  TapObject("B");
  TapObject("A");
  ASSERT_NE(Find("Window"), nullptr);
  Frames(1);
  EXPECT_EQ(tour().current(), 1) << "the pause after the panel opened";
  Seconds(0.5);
  EXPECT_EQ(tour().current(), 2);
  TapObject("Window");
  Frames(1);
  EXPECT_EQ(tour().current(), 3);
  TapObject("A");
  EXPECT_EQ(Clicks("A"), 1) << "outside the pop-up nothing is admitted";
  TapObject("Destroy");
  Frames(2);
  EXPECT_EQ(Find("Popup"), nullptr);
  EXPECT_GE(tour().current(), 4) << "closing the pop-up ended the last of the steps";
}

TEST_F(TutorialSteps, ShowAndHideSettingsAndAPanelClosedAlready) {
  Find("A")->GetComponent<engine::Button>()->onClick.AddListener([this] { OpenPanel(); });
  auto tile = [] { return Find("A")->GetComponent<engine::Button>(); };
  Start([&](TestTutorial& t) {
    // ShowSettings adds two steps, the opening tap and the pause, so the first HideSettings is
    // step 2 and the second is step 3. The tap on "Destroy" takes the tour from 2 to 3, and the
    // step with nothing to close then moves on to 4 by itself.
    t.ShowSettings<engine::Button>(tile);
    t.HideSettings<engine::Button>(tile);
    t.HideSettings<engine::Button>(tile);  // nothing open any more: ends in the next frame
  });
  TapObject("A");
  Seconds(0.5);
  Frames(1);
  ASSERT_EQ(tour().current(), 2);
  TapObject("Window");
  EXPECT_EQ(Clicks("Window"), 1) << "the panel's window takes touches";
  TapObject("Destroy");
  EXPECT_EQ(tour().current(), 3) << "the closing tap ends the step in its own frame";
  Frames(1);
  EXPECT_EQ(tour().current(), 4) << "a hide step with no panel open ends in its next frame";
}

TEST_F(TutorialSteps, ConnectStatesAdmitsTheNextStateOfTheArrowInHandAndEndsWhenTheChainExists) {
  auto* workspace = Find("Content")->GetComponent<StateContainer>();
  State* x = CodeTiles::MakeState(workspace->container(), {-300, 0, 0});
  State* y = CodeTiles::MakeState(workspace->container(), {0, 0, 0});
  State* z = CodeTiles::MakeState(workspace->container(), {300, 0, 0});
  State* other = CodeTiles::MakeState(workspace->container(), {0, 300, 0});
  const std::vector<State*> chain{x, y, z};
  // With no arrow in hand, each state of the chain may be touched, the last one included. Once an
  // arrow has begun at x, its successor y is let through and z, two places on, is not.
  for (State* s : chain) EXPECT_TRUE(Tutorial::ConnectStatesAdmits(chain, s->gameObject()));
  EXPECT_FALSE(Tutorial::ConnectStatesAdmits(chain, other->gameObject()));
  CodeSession::Of(workspace)->connect().Begin(x, *workspace);
  EXPECT_TRUE(Tutorial::ConnectStatesAdmits(chain, y->gameObject()));
  EXPECT_FALSE(Tutorial::ConnectStatesAdmits(chain, z->gameObject()));
  CodeSession::Of(workspace)->connect().Release(nullptr);
  CodeSession::Of(workspace)->connect().Begin(z, *workspace);
  EXPECT_FALSE(Tutorial::ConnectStatesAdmits(chain, x->gameObject())) << "an arrow from the last state admits nothing";
  CodeSession::Of(workspace)->connect().Release(nullptr);
  Frames(1);

  Start([&](TestTutorial& t) { t.ConnectStates([chain] { return chain; }); });
  CodeTiles::MakeArrow(workspace->container(), x, y, false);
  // The first arrow is one of the two links needed. This one comes from outside the chain: it
  // neither completes the step nor, later, keeps it from ending.
  CodeTiles::MakeArrow(workspace->container(), other, x, false);
  Frames(2);
  EXPECT_EQ(tour().current(), 0);
  CodeTiles::MakeArrow(workspace->container(), y, z, false);
  Frames(1);
  EXPECT_EQ(tour().current(), 1) << "ends once x→y and y→z exist, whatever else does";
}

TEST_F(TutorialSteps, GuideArrowStartsBeyondTheFirstStateAndSpansTheGap) {
  auto* workspace = Find("Content")->GetComponent<StateContainer>();
  State* a = CodeTiles::MakeState(workspace->container(), {-300, 0, 0});
  State* b = CodeTiles::MakeState(workspace->container(), {300, 0, 0});
  for (State* s : {a, b}) s->gameObject()->rectTransform<engine::RectTransform>()->SetSizeDelta({200, 200});
  GameObject* arrow = nullptr;
  Start([&](TestTutorial& t) {
    t.CreateTransitionStep([a] { return a; }, [b] { return b; }, [&](GameObject* g) { arrow = g; });
    // The guide arrow is handed over through a lambda because it does not exist yet when the steps
    // are built; the create step supplies it when it runs.
    t.DeleteTransitionStep([a] { return a; }, [b] { return b; }, [&] { return arrow; });  // no arrow a→b: kept
  });
  Frames(2);
  ASSERT_NE(arrow, nullptr);
  // The centres are 600 apart and the states 200 wide. The arrow begins 132 from the first centre,
  // which is 32 past that state's edge at 100, and is 600 - 2 * 132 = 336 long. It therefore runs
  // from -168 to 168 and leaves the same gap at the second state.
  EXPECT_NEAR(arrow->transform().localPosition().x, -300 + 132, 0.01);
  EXPECT_NEAR(arrow->transform().localPosition().y, 0, 0.01);
  EXPECT_NEAR(arrow->transform().localEulerZ(), 0, 0.01);
  EXPECT_NEAR(arrow->rectTransform<engine::RectTransform>()->sizeDelta().x, 336, 0.01);
  EXPECT_FALSE(arrow->IsDestroying());

  // Upwards: turned by 90°.
  State* c = CodeTiles::MakeState(workspace->container(), {-300, 600, 0});
  c->gameObject()->rectTransform<engine::RectTransform>()->SetSizeDelta({200, 200});
  // Called directly, with no step around it. The centres are again 600 apart, now along y, so the
  // start distance of 132 appears in y.
  GameObject* up = tutorial->CreateGuideArrow(a, c);
  // An angle may be reported as negative; adding 360 before the remainder turns -270 into 90.
  EXPECT_NEAR(std::fmod(up->transform().localEulerZ() + 360, 360), 90, 0.01);
  EXPECT_NEAR(up->transform().localPosition().y, 132, 0.01);
}

TEST_F(TutorialSteps, ProgressAndPlaceholderStepsAndContainers) {
  auto* workspace = Find("Content")->GetComponent<StateContainer>();
  State* kept = CodeTiles::MakeState(workspace->container(), {0, 0, 0});
  State* off = CodeTiles::MakeState(workspace->container(), {300, 0, 0});
  // The container passed in is the exception: with false the other one is disabled while this one
  // stays usable.
  Tutorial::EnableContainers(false, kept->GetComponent<ActionContainer>());
  EXPECT_TRUE(kept->GetComponent<ActionContainer>()->enabled());
  EXPECT_FALSE(off->GetComponent<ActionContainer>()->enabled());

  GameObject* placeholder = nullptr;
  // Each ProgressStep adds to the bar's total while the steps are being built, so the total is 2
  // right after Start; its mark follows when the tour reaches the step. The placeholder step
  // between them has to end by itself, or the second mark would not come.
  Start([&](TestTutorial& t) {
    t.ProgressStep();
    t.CreatePlaceholderStep(120, kit::Palette::Green(), {50, -40}, [&](GameObject* g) { placeholder = g; });
    t.ProgressStep();
  });
  EXPECT_EQ(bar->total(), (std::vector<int>{2}));
  Frames(4);
  EXPECT_EQ(bar->current(), 2);
  EXPECT_TRUE(bar->view().full.Get()->activeSelf());
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->parent(), Find("Content"));
  EXPECT_FLOAT_EQ(placeholder->rectTransform<engine::RectTransform>()->sizeDelta().x, 120);
  EXPECT_FLOAT_EQ(placeholder->transform().localPosition().x, 50);
  EXPECT_EQ(placeholder->GetComponent<engine::Graphic>()->color().g, kit::Palette::Green().g);
}

TEST_F(TutorialSteps, CompletionMarksTheTutorialDoneAndGreetsOnlyTheFirstTime) {
  handover::tutorial = "Tutorial 1";
  // The preference written in round 0 is still there in round 1, and that is what makes the second
  // completion a repeat. Clearing it between the rounds would turn both into first completions.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The greeting and the changed flag are reset in each round, so that what is checked below
    // comes from this round's completion.
    handover::tutorialToGreet.reset();
    Session().ClearChanged();
    clicks.clear();
    Start([](TestTutorial& t) { t.WaitForStop(); });
    TapObject("Background");
    EXPECT_EQ(Clicks("Background"), 0) << "the background takes touches, but its tap is off during the tour";
    Frames(3);
    ASSERT_FALSE(tour().launched());
    EXPECT_EQ(engine::Preferences::GetInt("Tutorial 1"), 1);
    EXPECT_TRUE(Session().changed());
    if (round == 0) {
      EXPECT_EQ(handover::tutorialToGreet, "Tutorial 1");
    } else {
      EXPECT_FALSE(handover::tutorialToGreet.has_value()) << "completing again greets nothing";
    }
    EXPECT_TRUE(Find("Background")->GetComponent<engine::Button>()->enabled()) << "its tap is back after the tour";
    engine::Destroy(tutorial->gameObject());
    Frames(1);
  }
}

TEST_F(TutorialSteps, MoveStartStepEndsOnceTheMarkerIsInTheStateAndTheFingerIsUp) {
  auto* workspace = Find("Content")->GetComponent<StateContainer>();
  State* a = CodeTiles::MakeState(workspace->container(), {-300, 0, 0});
  State* b = CodeTiles::MakeState(workspace->container(), {300, 0, 0});
  ProgramPointer* marker = ProgramPointer::Find(workspace->gameObject());
  ASSERT_NE(marker, nullptr);
  ASSERT_EQ(marker->current(), a->GetComponent<ProgramStep>());
  Start([&](TestTutorial& t) { t.MoveStartStep([b] { return b; }); });
  EXPECT_NEAR(hand()->transform().position().x, a->transform().position().x, 0.5) << "the hand starts on the marker";
  Seconds(1.5);
  EXPECT_NEAR(hand()->transform().position().x, b->transform().position().x, 0.5) << "and moves to the state";
  Press(CentreOf(Find("B")));  // the finger is still down while the marker arrives
  // The marker is moved by a direct call while the press is held on a button elsewhere. This
  // separates the two conditions: the marker being in the state is not enough until the finger is
  // up.
  marker->SetStartStep(b->GetComponent<ProgramStep>());
  Frames(2);
  EXPECT_EQ(tour().current(), 0);
  Release(CentreOf(Find("B")));
  EXPECT_EQ(tour().current(), 1) << "ends in the frame the finger lifts";
}

// Empty components that tell the two kinds of tile apart, so that GetCreator can be asked for a
// kind by type.
struct DriveMark : engine::Component {};
struct TurnMark : engine::Component {};

TEST_F(TutorialSteps, GetCreatorFindsTheFirstItemOfTheIndexThatMakesTheKind) {
  auto item = [](GameObject* group, const std::string& name, int index, bool drive) {
    auto* creator = kit::Node(group, name)->AddComponent<ObjectCreator>();
    creator->elementIndex = index;
    // The mark sits on a child and not on the tile itself, so the kind shows only once the
    // template has built a tile and the search goes below its root.
    creator->templ = [drive](GameObject* parent) {
      auto* tile = kit::Node(parent, "Tile");
      auto* inner = kit::Node(tile, "Inner");
      if (drive) inner->AddComponent<DriveMark>();
      else inner->AddComponent<TurnMark>();
      return tile;
    };
    return creator;
  };
  auto* sounds = kit::Node(Find("TourScreen"), "Sounds");
  auto* moves = kit::Node(Find("TourScreen"), "Moves");
  item(sounds, "Turn0", 0, false);
  auto* drive1 = item(sounds, "Drive1", 1, true);
  auto* drive0 = item(moves, "Drive0", 0, true);
  auto* hidden = item(moves, "HiddenDrive0", 0, true);
  hidden->gameObject()->SetActive(false);
  const std::vector<GameObject*> groups{sounds, moves};
  // Turn0 has index 0 but makes the other kind, so the search for a drive goes on into the second
  // group and returns Drive0. The only turn item has index 0 and lies in the sounds, hence nullptr
  // for index 1, and nullptr again when the moves alone are searched.
  EXPECT_EQ(tutorials::GetCreator<DriveMark>(groups, 0), drive0);
  EXPECT_EQ(tutorials::GetCreator<DriveMark>(groups, 1), drive1);
  EXPECT_EQ(tutorials::GetCreator<TurnMark>(groups, 1), nullptr);
  EXPECT_EQ(tutorials::GetCreator<TurnMark>(std::vector<GameObject*>{moves}, 0), nullptr);
  // The tiles built for probing get a frame to disappear before the check.
  Frames(1);
  EXPECT_EQ(FindAll("DockProbe"), nullptr) << "the probes are gone";
}

}  // namespace
}  // namespace tourtest

namespace tourtest {
namespace {

TEST_F(TutorialSteps, GestureHandleAndGripOfEachWidgetKind) {
  GameObject* root = Find("TourScreen");
  kit::SliderView slider = kit::Slider(root, {.name = "S"});
  GameObject* wheel = kit::Node(root, "W");
  GameObject* wheelHandle = kit::Node(wheel, "Handle");
  wheel->AddComponent<ColorWheel>()->handle = engine::RectOf(wheelHandle)->ref<engine::RectTransform>();
  GameObject* dial = kit::Node(root, "D");
  GameObject* dialHandle = kit::Node(dial, "Round Handle");
  dial->AddComponent<RoundSlider>()->handles.push_back(engine::RectOf(dialHandle)->ref<engine::RectTransform>());
  GameObject* bare = kit::Node(root, "Bare");
  GameObject* emptyDial = kit::Node(root, "E");
  emptyDial->AddComponent<RoundSlider>();
  // The handle is where the hand is shown, the grip is what the finger may touch. They are the
  // same object in each row but the wheel's.
  struct Case {
    const char* name;
    GameObject* widget;
    GameObject* handle;
    GameObject* grip;
  };
  const Case cases[] = {
      {"slider: its handle, for both", slider.slider->gameObject(), slider.handle->gameObject(), slider.handle->gameObject()},
      {"wheel: hand on the handle, the whole wheel admitted", wheel, wheelHandle, wheel},
      {"round slider: its first handle", dial, dialHandle, dialHandle},
      {"no handle: the widget", bare, bare, bare},
      {"round slider without handles: the widget", emptyDial, emptyDial, emptyDial},
      {"nothing", nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Tutorial::GestureHandle(c.widget), c.handle);
    EXPECT_EQ(Tutorial::GestureGrip(c.widget), c.grip);
  }
  // A settings row is named for its field; the widget is inside it.
  GameObject* row = kit::Node(root, "timeSlider");
  kit::Node(row, "Caption");
  kit::SliderView inRow = kit::Slider(row, {.name = "timeSliderSlider"});
  // Asked for the row's name, the lookup goes past the caption to the slider inside the row; asked
  // for the slider's own name, it returns that slider. Both names lead to the same widget.
  EXPECT_EQ(Tutorial::GestureWidget(root, "timeSlider"), inRow.slider->gameObject());
  EXPECT_EQ(Tutorial::GestureWidget(root, "timeSliderSlider"), inRow.slider->gameObject());
  EXPECT_EQ(Tutorial::GestureWidget(root, "Bare"), bare) << "no widget inside: the object itself";
  EXPECT_EQ(Tutorial::GestureWidget(root, "nothing"), nullptr);
  EXPECT_EQ(Tutorial::GestureWidget(nullptr, "Bare"), nullptr);
}

TEST_F(TutorialSteps, PanelGesturesEndOnlyWithTheFingerUpAfterATouchWhenAskedAndEveryRule) {
  auto yes = [](SettingsCode*) { return true; };
  auto no = [](SettingsCode*) { return false; };
  // held says whether the finger is down now, touched whether a touch has been seen. The rules
  // above ignore their argument, which is why the table can run with a null panel.
  struct Case {
    const char* name;
    std::vector<PanelGesture> gestures;
    bool held, touched, done;
  };
  // A finger that is down blocks the end even when the rule is true. A gesture without a rule
  // counts as done, and several gestures are joined by "and": {yes, no} stays open, {yes, none,
  // yes} ends. A missing touch matters only where afterTouch is set; "up, rule true" ends without
  // one.
  const std::vector<Case> cases = {
      {"held", {{.done = yes}}, true, true, false},
      {"up, rule true", {{.done = yes}}, false, false, true},
      {"up, rule false", {{.done = no}}, false, true, false},
      {"no rule: the finger up is enough", {{}}, false, false, true},
      {"untouched when a touch is asked", {{.done = yes, .afterTouch = true}}, false, false, false},
      {"touched when a touch is asked", {{.done = yes, .afterTouch = true}}, false, true, true},
      {"every rule of several", {{.done = yes}, {.done = no}}, false, true, false},
      {"all rules of several", {{.done = yes}, {}, {.done = yes}}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Tutorial::PanelGesturesDone(c.gestures, nullptr, c.held, c.touched), c.done);
  }
}

TEST_F(TutorialSteps, PanelGestureAdmitsTheHandleShowsTheMoveAndSkipsAMissingWidget) {
  Find("A")->GetComponent<engine::Button>()->onClick.AddListener([this] {
    OpenPanel();
    // The slider is added as the pop-up opens, so it does not exist while the steps are built. It
    // runs from 0 to 10 in whole numbers, and the step's rule wants 5 or more.
    kit::SliderView s = kit::Slider(Find("Panel"), {.name = "timeSlider", .min = 0, .max = 10, .wholeNumbers = true,
                                                    .box = {.ignoreLayout = true},
                                                    .place = {.anchorMin = {0.3f, 0.2f}, .anchorMax = {0.7f, 0.3f}}});
    (void)s;
  });
  engine::LogCapture log;
  int started = 0;
  Start([&](TestTutorial& t) {
    // Steps 0 and 1 open the panel and pause, and step 2 is the slider gesture. Step 3 asks for a
    // widget the panel lacks. The rule of step 4 is always false, which keeps the tour running for
    // the last tap on the window.
    t.ShowSettings<engine::Button>([] { return Find("A")->GetComponent<engine::Button>(); });
    t.PanelGestureStep(PanelGesture{.widget = "timeSlider",
                                    .moveBy = {50, 0, 0},
                                    .start = [&](SettingsCode* panel) { started += panel != nullptr; },
                                    .done = [](SettingsCode* panel) {
                                      return panel->gameObject()->FindDeep("timeSlider")->GetComponent<engine::Slider>()->value() >= 5;
                                    }});
    t.PanelGestureStep(PanelGesture{.widget = "ColorWheel"});
    t.PanelGestureStep(PanelGesture{.widget = "timeSlider", .admitWholePanel = true, .done = [](SettingsCode*) { return false; }});
  });
  TapObject("A");
  Seconds(0.5);
  Frames(1);
  ASSERT_EQ(tour().current(), 2);
  EXPECT_EQ(started, 1);
  engine::Slider* slider = Find("timeSlider")->GetComponent<engine::Slider>();
  GameObject* handle = slider->handleRect.Get()->gameObject();
  EXPECT_NEAR(hand()->transform().position().x, handle->transform().position().x, 0.5) << "the hand starts on the handle";
  Seconds(1.0);  // pressed, then moved
  EXPECT_NEAR(hand()->transform().position().x - handle->transform().position().x, 50, 5) << "moved by moveBy (in the hand's own space) from the handle";
  TapObject("Window");
  EXPECT_EQ(Clicks("Window"), 0) << "only the handle is admitted";
  // The finger takes the handle to the slider's far end; the step ends once it is up.
  Drag(handle, {400, 0});
  // The drag ends with the value at 5 or more and the finger up, so step 2 is done; step 3 needs
  // no touch to be skipped, and the index goes from 2 to 4.
  Frames(1);
  EXPECT_GE(slider->value(), 5);
  EXPECT_EQ(tour().current(), 4) << "the missing wheel logged a line and ended its step at once";
  EXPECT_TRUE(log.Contains("Tutorial: the open settings panel has no ColorWheel; the step is skipped"));
  TapObject("Window");
  EXPECT_EQ(Clicks("Window"), 1) << "a gesture that admits the whole panel lets its window be touched";
}

}  // namespace
}  // namespace tourtest
