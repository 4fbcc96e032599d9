// The onboarding tutorial as a child meets it on a first launch, on the simulated robot: the offer
// after the privacy note, the welcome, the two placeholders, the light's colour and time, an
// arrow, a run, a motor into the light's state and its distance, a second run and the stars,
// ending with the completion recorded. Also its own end rules, and the welcome's 10 s.
#include "support/ScreenGeometry.h"
#include <optional>
#include "ui/kit/Density.h"
#include "tutorials/tours/TourBands.h"
#include "TutorialPlay.h"

#include "app/StartupNotices.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "tutorials/scripts/TutorialOnboarding.h"
#include "tutorials/tours/TourFraming.h"

namespace {

using namespace tutorialplay;

class OnboardingPlay : public TutorialPlay {
protected:
  void ConnectWithMotorAndLight() {
    ConnectRobot(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::LedRgb, 0));
  }
  // The hub of a first launch: the privacy note, accepted, brings the offer.
  void AcceptPolicy() {
    NewAppScreen::show = false;
    Open("vu_doziv");
    Seconds(0.6);
    GameObject* policy = Find("Policy");
    ASSERT_NE(policy, nullptr);
    EXPECT_EQ(Find("OnboardingOffer"), nullptr) << "not before the privacy note";
    Tap(policy->FindDeep("Button"));
    Frames(2);
  }
  void PlayFromTheOffer(bool robot);
  // The open panel moved down into the foot row, as a lower tile's reaches on a phone: the tour's
  // line gives way under its last row, over none of its rows, and takes its place again after.
  void LineGivesWayToALowPanel() {
    GameObject* window = Find("SettingsPopup")->FindDeep("Window");
    GameObject* line = Find(kTourLineName);
    ASSERT_TRUE(window && line);
    const auto rows = [] {
      std::vector<GameObject*> out;
      for (engine::Selectable* c : Find("SettingsPopup")->FindDeep("Window")->GetComponentsInChildren<engine::Selectable>()) out.push_back(c->gameObject());
      for (engine::Text* t : Find("SettingsPopup")->FindDeep("Window")->GetComponentsInChildren<engine::Text>())
        if (!t->text().empty()) out.push_back(t->gameObject());
      return out;
    };
    const auto placed = testsupport::VisibleScreenRect(*line);
    std::optional<engine::Rect> lowest;
    for (GameObject* r : rows())
      if (const auto b = testsupport::VisibleScreenRect(*r); b && (!lowest || b->yMin() < lowest->yMin())) lowest = b;
    ASSERT_TRUE(placed && lowest);
    const engine::Vector3 at = window->transform().position();
    // The last row's foot comes two thirds of the way up the line.
    window->transform().SetPosition(at - engine::Vector3{0, lowest->yMin() - (placed->yMin() + placed->height * 2 / 3), 0});
    Frames(3);
    const auto lowered = testsupport::VisibleScreenRect(*line);
    ASSERT_TRUE(lowered.has_value());
    for (GameObject* r : rows()) {
      const auto b = testsupport::VisibleScreenRect(*r);
      EXPECT_FALSE(b && b->Overlaps(*lowered)) << "the line lies over " << testsupport::PathOf(*r);
    }
    EXPECT_GE(lowered->height, kit::Mm(line, 5) * line->transform().lossyScale().y - 1) << "a row of text still fits";
    EXPECT_NEAR(lowered->yMin(), placed->yMin(), 1) << "on the foot row";
    Screenshot("onboarding-low-panel");
    window->transform().SetPosition(at);
    Frames(3);
  }
  static GameObject* Placeholder() { return Find("Placeholder"); }
  static TutorialOnboarding* Onboarding() { return engine::Scene::FindObjectOfType<TutorialOnboarding>(); }
  static bool StarsShown() {
    for (const auto& star : Onboarding()->stars)
      if (!star.Get() || !star.Get()->gameObject()->activeInHierarchy()) return false;
    return true;
  }
};

TEST(OnboardingRules, TimeAndDistanceEndOnlyInsideTheirRanges) {
  struct Case {
    int value;
    bool time, distance;
  };
  const Case cases[] = {{0, false, false}, {1, false, false}, {2, true, false},  {10, true, false}, {11, false, false},
                        {20, false, false}, {21, false, true}, {100, false, true}, {101, false, false}, {-50, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(TutorialOnboarding::TimeSet(c.value), c.time);
    EXPECT_EQ(TutorialOnboarding::DistanceSet(c.value), c.distance);
  }
}

// The tour from the first launch's offer to the stars. Without a robot each run step says that
// Start cannot run and the child goes on with the lesson.
void OnboardingPlay::PlayFromTheOffer(bool robot) {
  ASSERT_NO_FATAL_FAILURE(AcceptPolicy());
  GameObject* offer = Find("OnboardingOffer");
  ASSERT_NE(offer, nullptr) << "the offer follows the privacy note";
  EXPECT_EQ(engine::Preferences::GetInt(OnboardingOffer::kOfferedKey, 0), 1);
  if (robot) Screenshot("onboarding-offer");
  auto run = [this, robot](const std::string& shot) {
    if (robot) return Run();
    GameObject* notice = Find("NoRobot");
    ASSERT_TRUE(notice && notice->activeInHierarchy()) << "the step says why Start does not run";
    EXPECT_FALSE(Find("StartButton")->GetComponent<engine::Selectable>()->IsInteractable());
    ASSERT_EQ(Script()->scenario()->pulse().size(), 1u);
    EXPECT_EQ(Script()->scenario()->pulse()[0].Get(), Find("NoRobotGoOn")) << "and what to tap";
    Seconds(0.4);
    // The notice leaves what the child made in sight: no state, no arrow under it.
    const auto box = testsupport::VisibleScreenRect(*notice);
    ASSERT_TRUE(box.has_value());
    auto under = [&box](const engine::Component* c) {
      const auto r = testsupport::VisibleScreenRect(*c->gameObject());
      return r && r->Overlaps(*box);
    };
    for (const State* st : engine::Scene::FindObjectsOfType<State>()) EXPECT_FALSE(under(st)) << "a state under the notice";
    for (const Transition* t : engine::Scene::FindObjectsOfType<Transition>()) EXPECT_FALSE(under(t)) << "an arrow under it";
    // Nor does the tour's line or bar lie over the notice and its button.
    const auto foot = TourFraming::FootTop();
    ASSERT_TRUE(foot.has_value());
    EXPECT_GE(box->yMin(), *foot) << "the notice stands above the line and the bar";
    const auto button = testsupport::VisibleScreenRect(*Find("NoRobotGoOn"));
    ASSERT_TRUE(button.has_value());
    EXPECT_TRUE(box->Contains({button->xMin(), button->yMin()}) && box->Contains({button->xMax(), button->yMax()})) << "its button on it";
    Screenshot(shot);
    Tap("NoRobotGoOn");
    Frames(2);
    EXPECT_EQ(Find("NoRobot"), nullptr) << "gone once the child goes on";
  };
  Tap(offer->FindDeep("Button"));
  Frames(3);
  ASSERT_EQ(engine::Scene::currentScreen(), "code");
  ASSERT_TRUE(RunUntil([] { return Onboarding() && Onboarding()->scenario()->launched(); }));
  EXPECT_EQ(Script()->scenario()->steps().size(), 37u) << "30 rows, the pauses after three taps and two panels, the two completion steps";
  EXPECT_EQ(Script()->progressBar()->total(), std::vector<int>{6});
  // Rows to steps: each category tap (rows 3, 6, 20) and each opened panel (9, 24) is followed by its pause.
  auto row = [](int n) { return n + (n > 3) + (n > 6) + (n > 9) + (n > 20) + (n > 24); };

  // 1: the welcome; the editor takes no touch meanwhile, and the tour's line waits for the card
  // to go (its words would be the next step's).
  Seconds(0.5);
  Screenshot("onboarding-welcome");
  GameObject* line = Find(kTourLineName);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(line), 0) << "the line speaks while the welcome card is up";
  Tap("StartButton");
  Frames(2);
  EXPECT_FALSE(Workspace()->Running());
  EXPECT_EQ(Step(), 0);
  Tap("WelcomeGo");
  Frames(2);
  EXPECT_EQ(Find("Welcome"), nullptr);
  EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(line), 1) << "the card gone, the line gives the first step";
  // 2-5: the sounds, a sound onto the orange placeholder; its state glides there.
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(3)));
  ASSERT_NE(Placeholder(), nullptr);
  Tap("Category 0");
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(4)));
  const Vector2 orange = CentreOf(Placeholder());
  Drag(CentreOf(Find("Dock action sound 1")), orange + Vector2{60, 40}, 12);
  Seconds(0.5);
  State* sound = find::StateOf<SoundDataHolder>();
  ASSERT_NE(sound, nullptr);
  EXPECT_NEAR(At(sound).x, orange.x, 2) << "moved onto the placeholder";
  EXPECT_NEAR(At(sound).y, orange.y, 2);
  // 6-8: the lights, a light onto the yellow one, as a state of its own even when dropped on the sound.
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(6)));
  EXPECT_EQ(Script()->progressBar()->current(), 1);
  Tap("Category 1");
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(7)));
  // In the program's own units: the tour may move the program to keep it clear of the drawer.
  const engine::Vector3 yellow = Placeholder()->transform().localPosition();
  Drag(CentreOf(Find("Dock action light")), At(sound), 12);
  Seconds(0.5);
  LightDataHolder* light = find::Tile<LightDataHolder>();
  ASSERT_NE(light, nullptr);
  State* lightState = find::StateHolding(light);
  ASSERT_NE(lightState, nullptr);
  EXPECT_NE(lightState, sound);
  EXPECT_NEAR(lightState->transform().localPosition().x, yellow.x, 2);
  EXPECT_EQ(Placeholder(), nullptr) << "both placeholders are gone";
  // 9-12: the light's panel: colour, then a time of 2 to 10 (1 and 11 do not count).
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(9)));
  EXPECT_EQ(Script()->progressBar()->current(), 2);
  {
    // Before the panel opens the hand already taps the light.
    const Scenario::HandAnimator& hand = Script()->scenario()->animators[0];
    ASSERT_TRUE(hand.playing()) << "a hand on the step that opens the light's panel";
    ASSERT_FALSE(hand.cycle().empty());
    EXPECT_EQ(hand.cycle().front().target.Get(), light->gameObject());
    ASSERT_NE(hand.hand.Get(), nullptr);
    EXPECT_TRUE(hand.hand.Get()->activeInHierarchy());
    if (robot) Screenshot("onboarding-open-light");
  }
  const auto footBefore = TourFraming::FootTop();
  TapAt(At(light));
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(10), 3));
  {
    // The open panel's rows have captions of their own: none is taken for the tour's line, which
    // would raise the foot's top to the panel's row. (The line may step aside, and a bar riding in
    // it wait hidden, while the panel is open.)
    const auto foot = TourFraming::FootTop();
    ASSERT_TRUE(footBefore && foot);
    EXPECT_LE(*foot, *footBefore + 0.5f) << "the foot's bands rise no higher than before the panel opened";
  }
  PickColour();
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(11), 3));
  engine::Slider* time = Find("timeSliderSlider")->GetComponent<engine::Slider>();
  SlideTo(time, 1.2f);
  EXPECT_EQ(light->time(), 11);
  EXPECT_EQ(Step(), row(11) - 1) << "11 does not end the step";
  SlideTo(time, -0.2f);
  for (float f = 0; f <= 0.3f && light->time() < 1; f += 0.02f) SlideTo(time, f);  // up to 1, never past it
  EXPECT_EQ(light->time(), 1);
  EXPECT_EQ(Step(), row(11) - 1) << "1 does not end the step";
  SlideTo(time, 0.3f);
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(12), 3));
  EXPECT_TRUE(TutorialOnboarding::TimeSet(light->time()));
  ClosePanel();
  // 13-19: connect, an arrow sound -> light (not from the light), connect off again, run.
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(13)));
  Tap("Connect");
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(14)));
  Stroke(lightState, sound);
  EXPECT_EQ(find::Arrow(lightState, sound), nullptr) << "an arrow cannot start on the light";
  Stroke(sound, lightState);
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(16)));
  EXPECT_EQ(Script()->progressBar()->current(), 3);
  EXPECT_EQ(CodeSession::Of(Find("Connect"))->tool(), CodeSession::Tool::Connect) << "the arrow tool is still on";
  ASSERT_NO_FATAL_FAILURE(Look());
  Tap("Connect");
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(17)));
  EXPECT_NE(CodeSession::Of(Find("Connect"))->tool(), CodeSession::Tool::Connect) << "off before the motor is dragged";
  EXPECT_EQ(Workspace()->startState(), sound) << "the first state starts";
  ASSERT_NO_FATAL_FAILURE(Look());
  ASSERT_NO_FATAL_FAILURE(run("onboarding-no-robot"));
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(20), 20));
  EXPECT_EQ(Script()->progressBar()->current(), 4);
  // 20-23: the movement items; a motor dropped outside the light's state stays there until the
  // child drags it in.
  Tap("Category 2");
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(21)));
  Drag(CentreOf(Find("Dock action motor")), WorkspaceAt(0.5f, 0.2f), 12);
  Seconds(0.5);
  MoveDataHolder* motor = find::Tile<MoveDataHolder>();
  ASSERT_NE(motor, nullptr);
  ASSERT_NE(find::StateHolding(motor), nullptr);
  EXPECT_NE(find::StateHolding(motor), lightState);
  Seconds(0.5);
  EXPECT_EQ(Step(), row(21) - 1) << "outside the light's state the step goes on";
  Drag(At(motor), At(lightState), 12);
  Seconds(0.6);
  EXPECT_EQ(find::StateHolding(motor), lightState);
  // 24-28: its distance: above 20 and at most 100 (the endless end does not count), run.
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(24), 3));
  EXPECT_EQ(Script()->progressBar()->current(), 5);
  TapAt(At(motor));
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(25), 3));
  if (robot) {
    ASSERT_NO_FATAL_FAILURE(LineGivesWayToALowPanel());
  }
  engine::Slider* distance = Find("distanceSlider")->GetComponent<engine::Slider>();
  SlideTo(distance, 1.2f);
  EXPECT_GT(motor->distance(), 100);
  EXPECT_EQ(Step(), row(25) - 1) << "endless does not end the step";
  SlideTo(distance, 0.75f);
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(26), 3));
  EXPECT_TRUE(TutorialOnboarding::DistanceSet(motor->distance()));
  ClosePanel();
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(27)));
  ASSERT_NO_FATAL_FAILURE(run("onboarding-no-robot-again"));
  // 29-30: the stars grow; the completion is recorded.
  ASSERT_TRUE(RunUntil([] { return StarsShown(); }, 40));
  EXPECT_LT(Onboarding()->stars[0].Get()->transform().localScale().x, 1.0f) << "they grow";
  Seconds(0.6);
  EXPECT_FLOAT_EQ(Onboarding()->stars[0].Get()->transform().localScale().x, 1.0f);
  ASSERT_TRUE(RunUntil([] { return !Script()->scenario()->launched(); }));
  EXPECT_EQ(engine::Preferences::GetInt(TutorialOnboarding::kName, 0), 1);
  EXPECT_EQ(Script()->progressBar()->current(), 6);
  if (robot) Screenshot("onboarding-stars");
  ExpectEveryStepClear();
}

TEST_P(OnboardingPlay, AFirstLaunchOffersItAndTheChildPlaysItToTheStars) {
  ASSERT_NO_FATAL_FAILURE(ConnectWithMotorAndLight());
  PlayFromTheOffer(true);
}

TEST_P(OnboardingPlay, WithoutARobotTheRunStepsSaySoAndTheChildStillReachesTheStars) {
  PlayFromTheOffer(false);
}

TEST_P(OnboardingPlay, TheWelcomeEndsByItselfAfterTenSecondsAndTheOfferComesOnce) {
  ASSERT_NO_FATAL_FAILURE(ConnectWithMotorAndLight());
  ASSERT_NO_FATAL_FAILURE(AcceptPolicy());
  ASSERT_NE(Find("OnboardingOffer"), nullptr);
  Tap(Find("OnboardingOffer")->FindDeep("Secondary"));
  Frames(2);
  EXPECT_EQ(Find("OnboardingOffer"), nullptr);
  EXPECT_EQ(engine::Scene::currentScreen(), "vu_doziv") << "not now: the hub stays";
  // Back at the hub in the same run, with the note shown again: no second offer.
  engine::Preferences::SetInt("show_policy", 1);
  Open("vu_doziv");
  Seconds(0.6);
  Tap(Find("Policy")->FindDeep("Button"));
  Frames(2);
  EXPECT_EQ(Find("OnboardingOffer"), nullptr) << "offered once";

  // From its card on the code page: the welcome waits 10 s at most.
  engine::Preferences::SetInt(TutorialOnboarding::kName, 0);
  OpenFromCard(TutorialOnboarding::kName);
  ASSERT_TRUE(RunUntil([] { return Onboarding() && Onboarding()->scenario()->launched(); }));
  Seconds(9.5);
  EXPECT_EQ(Step(), 0);
  EXPECT_NE(Find("Welcome"), nullptr);
  Seconds(0.6);
  EXPECT_GE(Step(), 2) << "past the welcome without a tap";
  EXPECT_EQ(Find("Welcome"), nullptr) << "hidden by the next step";
  EXPECT_EQ(Onboarding()->welcome.Get(), nullptr);
}

// Both placeholders show whole from the moment they appear, the yellow one too while the orange
// one is the step's: within what the child sees of the workspace, clear of the line and the bar.
TEST_P(OnboardingPlay, ThePlaceholderWaitingItsTurnShowsWhole) {
  ASSERT_NO_FATAL_FAILURE(ConnectWithMotorAndLight());
  engine::Preferences::SetInt(TutorialOnboarding::kName, 0);
  OpenFromCard(TutorialOnboarding::kName);
  ASSERT_TRUE(RunUntil([] { return Onboarding() && Onboarding()->scenario()->launched(); }));
  Tap("WelcomeGo");
  const auto whole = [](const char* when) {
    SCOPED_TRACE(when);
    const auto view = TourFraming::VisibleWorkspace();
    ASSERT_TRUE(view.has_value());
    const auto placeholders = Onboarding()->GetComponent<TourFraming>()->WaitingPlaceholders();
    ASSERT_EQ(placeholders.size(), 2u);
    for (const GameObject* p : placeholders) {
      const auto r = testsupport::VisibleScreenRect(*p);
      ASSERT_TRUE(r.has_value());
      EXPECT_TRUE(view->Contains({r->xMin(), r->yMin()}) && view->Contains({r->xMax(), r->yMax()})) << "whole, clear of the line and the bar";
    }
  };
  ASSERT_TRUE(RunUntil([] { return Step() == 2; })) << "the sounds' tap";
  Seconds(0.6);
  whole("while the sounds are to be opened");
  Tap("Category 0");
  ASSERT_TRUE(RunUntil([] { return Step() == 4; })) << "the drag onto the orange one";
  Seconds(0.8);
  Screenshot("onboarding-placeholders");
  whole("while the orange one is the step's");
}

INSTANTIATE_TEST_SUITE_P(Layouts, OnboardingPlay, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

}  // namespace
