// The first tutorial as a child takes it, on the simulated robot: from its card on the hub's code
// page, through every step with the pointer at what the step shows (touches elsewhere do
// nothing), to the loop of four states and the completion recorded under "Tutorial 1".
#include "TutorialPlay.h"

#include "engine/device/Screen.h"
#include "tutorials/tours/TourBands.h"
#include "tutorials/tours/TourFraming.h"
#include "tutorials/tours/TutorialVocabulary.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace tutorialplay;

TEST_P(TutorialPlay, TheFirstTutorialPlaysThroughToTheLoopOfFourStates) {
  engine::Preferences::SetInt(Tutorial1::kName, 0);
  Connect();
  OpenFromCard(Tutorial1::kName);
  ASSERT_TRUE(RunUntil([] { return Script() && Script()->scenario()->launched(); }));
  EXPECT_EQ(Script()->scenario()->steps().size(), 56u) << "54 steps and the two completion steps";
  ASSERT_NE(Script()->progressBar(), nullptr);
  EXPECT_EQ(Script()->progressBar()->total(), std::vector<int>{6});

  // 1-3: a sound tile onto the target; the start button takes no touch meanwhile.
  ASSERT_NO_FATAL_FAILURE(ReachStep(3));
  Tap("StartButton");
  Frames(2);
  EXPECT_FALSE(Workspace()->Running()) << "only the dock item is admitted";
  Screenshot("tutorial1-first-drag");
  ASSERT_NO_FATAL_FAILURE(DragItemToTarget("Dock action sound 1"));
  ASSERT_NE(StateWith(0), nullptr);
  // 4-6: run it, the first mark, and the program ends by itself.
  ASSERT_NO_FATAL_FAILURE(ReachStep(4));
  Run();
  EXPECT_TRUE(Workspace()->Running());
  ASSERT_NO_FATAL_FAILURE(ReachStep(6));
  EXPECT_EQ(Script()->progressBar()->current(), 1);
  ASSERT_NO_FATAL_FAILURE(ReachStep(7, 15));

  // 7-11: a second sound, an arrow robot -> party (a stroke from party draws nothing).
  ASSERT_NO_FATAL_FAILURE(DragItemToTarget("Dock action sound 2"));
  ASSERT_NO_FATAL_FAILURE(ReachStep(8));
  ASSERT_NE(StateWith(1), nullptr) << "the second sound tile plays sound 1";
  State* robot = StateWith(0);
  State* party = StateWith(1);
  ASSERT_NE(robot, party);
  Tap("Connect");
  ASSERT_NO_FATAL_FAILURE(ReachStep(9));
  // The drawer has closed: the program glides back beside the dock first.
  Seconds(TourFraming::kGlideSeconds + 0.1);
  const Vector2 partyAt = At(party);
  Stroke(party, robot);
  EXPECT_EQ(find::Arrow(party, robot), nullptr) << "a stroke may not start on party";
  EXPECT_NEAR(At(party).x, partyAt.x, 1) << "nor does it move the program";
  Screenshot("tutorial1-connect");
  Stroke(robot, party);
  ASSERT_NE(find::Arrow(robot, party), nullptr);
  ASSERT_NO_FATAL_FAILURE(ReachStep(11));
  Tap("Connect");
  // 12-13: run through both states.
  ASSERT_NO_FATAL_FAILURE(ReachStep(12));
  Run();
  EXPECT_TRUE(Workspace()->Running());
  ASSERT_NO_FATAL_FAILURE(ReachStep(14, 20));
  // 14-20: the arrow back, a loop that plays for 6 s, stopped by the child.
  Tap("Connect");
  ASSERT_NO_FATAL_FAILURE(ReachStep(15));
  Stroke(party, robot);
  ASSERT_NE(find::Arrow(party, robot), nullptr);
  ASSERT_NO_FATAL_FAILURE(ReachStep(16));
  Tap("Connect");
  ASSERT_NO_FATAL_FAILURE(ReachStep(17));
  Run();
  ASSERT_NO_FATAL_FAILURE(ReachStep(19, 8));
  EXPECT_TRUE(Workspace()->Running()) << "the loop plays on";
  Run();
  ASSERT_NO_FATAL_FAILURE(ReachStep(22));
  EXPECT_EQ(Script()->progressBar()->current(), 3);

  // 21-31: a drive tile, its settings opened and closed, the start marker moved onto it, run.
  ASSERT_NO_FATAL_FAILURE(ReachStep(23));
  ASSERT_NO_FATAL_FAILURE(DragItemToTarget("Dock action drive"));
  DriveDataHolder* drive = find::Tile<DriveDataHolder>();
  ASSERT_NE(drive, nullptr);
  ASSERT_NE(find::StateHolding(drive), nullptr);
  ASSERT_NO_FATAL_FAILURE(ReachStep(24));
  TapAt(At(drive));
  Frames(2);
  ASSERT_NE(engine::Scene::FindObjectOfType<SettingsCode>(), nullptr);
  // 26: the distance slider; a release short of 20 does not count, one past it is set to 20.
  ASSERT_NO_FATAL_FAILURE(ReachStep(26, 3));
  Seconds(0.7);  // the hand has pressed on the handle
  Screenshot("tutorial1-settings");
  engine::Slider* distance = Find("distanceSlider")->GetComponent<engine::Slider>();
  ASSERT_NE(distance, nullptr);
  SlideTo(distance, 0.55f);
  ASSERT_LT(distance->value(), 20);
  EXPECT_EQ(Step(), 25) << "short of 20 the step goes on";
  SlideTo(distance, 0.85f);
  ASSERT_NO_FATAL_FAILURE(ReachStep(27, 3));
  EXPECT_EQ(drive->distance(), 20) << "set back to exactly 20";
  ClosePanel();
  ASSERT_NO_FATAL_FAILURE(ReachStep(28, 3));
  Drag(CentreOf(Find("Flag")), At(find::StateHolding(drive)), 12);
  Frames(2);
  EXPECT_EQ(Workspace()->startState(), find::StateHolding(drive));
  ASSERT_NO_FATAL_FAILURE(ReachStep(29));
  Run();
  ASSERT_NO_FATAL_FAILURE(ReachStep(31));
  EXPECT_EQ(Script()->progressBar()->current(), 4);
  ASSERT_NO_FATAL_FAILURE(ReachStep(32, 20));

  // 32-36: a turn tile and its settings.
  ASSERT_NO_FATAL_FAILURE(DragItemToTarget("Dock action turn"));
  TurnDataHolder* turn = find::Tile<TurnDataHolder>();
  ASSERT_NE(turn, nullptr);
  ASSERT_NO_FATAL_FAILURE(ReachStep(33));
  TapAt(At(turn));
  ASSERT_NO_FATAL_FAILURE(ReachStep(35, 3));
  Seconds(0.5);
  EXPECT_EQ(Step(), 34) << "the dial waits for the child";
  // The turn's dial: its handle dragged to the quarter turn the hand shows.
  ASSERT_NE(Find("Round Handle"), nullptr);
  ASSERT_NE(Find("Target 90"), nullptr);
  Drag(CentreOf(Find("Round Handle")), CentreOf(Find("Target 90")), 12);
  ASSERT_NO_FATAL_FAILURE(ReachStep(36, 3));
  EXPECT_GE(std::abs(turn->angle()), 15);
  ClosePanel();
  // 37-42: drive and turn connected both ways in one stroke, run for a second.
  ASSERT_NO_FATAL_FAILURE(ReachStep(37, 3));
  Tap("Connect");
  ASSERT_NO_FATAL_FAILURE(ReachStep(38));
  State* driveState = find::StateHolding(drive);
  State* turnState = find::StateHolding(turn);
  Press(At(driveState));
  for (int i = 1; i <= 10; ++i) MoveTo(At(driveState) + (At(turnState) - At(driveState)) * (static_cast<float>(i) / 10));
  Frames(2);
  for (int i = 1; i <= 10; ++i) MoveTo(At(turnState) + (At(driveState) - At(turnState)) * (static_cast<float>(i) / 10));
  Release(At(driveState));
  Frames(2);
  EXPECT_NE(find::Arrow(driveState, turnState), nullptr);
  EXPECT_NE(find::Arrow(turnState, driveState), nullptr);
  ASSERT_NO_FATAL_FAILURE(ReachStep(39));
  Tap("Connect");
  ASSERT_NO_FATAL_FAILURE(ReachStep(40));
  Run();
  ASSERT_NO_FATAL_FAILURE(ReachStep(42, 3));
  Run();
  // 43-47: turn -> robot and party -> drive.
  ASSERT_NO_FATAL_FAILURE(ReachStep(43));
  Tap("Connect");
  ASSERT_NO_FATAL_FAILURE(ReachStep(44));
  Stroke(turnState, robot);
  ASSERT_NO_FATAL_FAILURE(ReachStep(45));
  Stroke(party, driveState);
  ASSERT_NO_FATAL_FAILURE(ReachStep(47));
  EXPECT_EQ(Script()->progressBar()->current(), 5);
  Tap("Connect");

  // 48-53: the two arrows to go flash for pi seconds, then the eraser takes them.
  ASSERT_NO_FATAL_FAILURE(ReachStep(48));
  {
    Transition* going = find::Arrow(party, robot);
    ASSERT_NE(going, nullptr);
    const engine::Graphic* line = going->gameObject()->FindDeep("Start")->GetComponent<engine::Graphic>();
    EXPECT_TRUE(RunUntil([line] { return line->color().r > 0.5f; }, 1.5)) << "the arrow to go flashes red";
  }
  Screenshot("tutorial1-flash");
  ASSERT_NO_FATAL_FAILURE(ReachStep(49, 4));
  Tap("Eraser");
  ASSERT_NO_FATAL_FAILURE(ReachStep(50));
  Transition* back = find::Arrow(party, robot);
  ASSERT_NE(back, nullptr);
  TapAt(CentreOf(back->gameObject()->FindDeep("Center")));
  Frames(2);
  ASSERT_NO_FATAL_FAILURE(ReachStep(51));
  Transition* across = find::Arrow(turnState, driveState);
  ASSERT_NE(across, nullptr);
  TapAt(CentreOf(across->gameObject()->FindDeep("Center")));
  Frames(2);
  ASSERT_NO_FATAL_FAILURE(ReachStep(53));
  EXPECT_EQ(Script()->progressBar()->current(), 6);
  Tap("Eraser");
  // 54: the finished loop runs; the completion is recorded.
  ASSERT_NO_FATAL_FAILURE(ReachStep(54));
  Run();
  ASSERT_TRUE(RunUntil([] { return !Script()->scenario()->launched(); }));
  EXPECT_EQ(engine::Preferences::GetInt(Tutorial1::kName, 0), 1);
  EXPECT_NE(find::Arrow(robot, party), nullptr);
  EXPECT_NE(find::Arrow(party, driveState), nullptr);
  EXPECT_NE(find::Arrow(driveState, turnState), nullptr);
  EXPECT_NE(find::Arrow(turnState, robot), nullptr);
  EXPECT_EQ(find::Arrow(party, robot), nullptr);
  EXPECT_EQ(find::Arrow(turnState, driveState), nullptr);
  EXPECT_EQ(engine::Scene::FindObjectsOfType<Transition>().size(), 4u);
  Screenshot("tutorial1-done");
  ExpectEveryStepClear();
  check->Stop();  // the closing hint points at the back button with the screen all usable
  // The closing hint: 5 s on, the hand taps the back button over and over; everything is usable.
  Seconds(4.5);
  EXPECT_FALSE(Script()->scenario()->launched());
  Seconds(1.2);
  ASSERT_TRUE(Script()->scenario()->launched());
  EXPECT_EQ(Script()->scenario()->steps().size(), 1u);
  GameObject* hand = Script()->scenario()->animators[0].hand.Get();
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->activeInHierarchy());
  EXPECT_NEAR(At(hand).x, At(Find("Back")).x, 1);
  const int category = engine::Scene::FindObjectOfType<Dock>()->SelectedCategory();
  Tap("Category 0");
  Seconds(0.3);
  EXPECT_NE(engine::Scene::FindObjectOfType<Dock>()->SelectedCategory(), category) << "the whole screen stays usable";
  Seconds(3);
  EXPECT_TRUE(Script()->scenario()->launched()) << "the hint never ends";
}

TEST_P(TutorialPlay, TheSecondTutorialPlaysThroughOverItsShippedProgram) {
  engine::Preferences::SetInt(Tutorial2::kName, 0);
  Connect();
  OpenFromCard(Tutorial2::kName);
  ASSERT_TRUE(RunUntil([] { return Script() && Script()->scenario()->launched(); }));
  // The two settings rows are each followed by their pause, a step of its own.
  EXPECT_EQ(Script()->scenario()->steps().size(), 48u) << "44 rows, two pauses and the two completion steps";
  auto row = [](int n) { return n <= 4 ? n : n <= 25 ? n + 1 : n + 2; };
  EXPECT_EQ(Script()->progressBar()->total(), std::vector<int>{7});
  auto sound = [](int n) { return StateWith(n); };
  State* motor = find::StateOf<MoveDataHolder>();
  State* turn = find::StateOf<TurnDataHolder>();
  ASSERT_TRUE(sound(0) && sound(1) && motor && turn) << "the shipped program is in the editor";

  // 1-10: a light of its own, its panel, the start marker on it, run.
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(3)));
  Screenshot("tutorial2-light");
  ASSERT_NO_FATAL_FAILURE(DragItemToTarget("Dock action light"));
  const Vector2 targetAt = At(Script()->parts.targetGraphic.Get());
  LightDataHolder* light = find::Tile<LightDataHolder>();
  ASSERT_NE(light, nullptr);
  State* lightState = find::StateHolding(light);
  ASSERT_NE(lightState, nullptr);
  EXPECT_NE(lightState, motor) << "a new state of its own";
  {
    // Dropped on the target, it lands on it, its ring clear of every other state's.
    const float mm = engine::Screen::dpi() / 25.4f;
    const Vector2 at = At(lightState);
    EXPECT_LT(std::hypot(at.x - targetAt.x, at.y - targetAt.y), 1 * mm) << "on the target";
    const auto corners = dynamic_cast<const engine::RectTransform&>(lightState->transform()).GetWorldCorners();
    const float ring = corners[2].x - corners[0].x;
    for (State* other : {sound(0), sound(1), motor, turn}) {
      const Vector2 o = At(other);
      EXPECT_GT(std::hypot(at.x - o.x, at.y - o.y), ring + 2 * mm) << "clear of " << other->gameObject()->name();
    }
  }
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(4)));
  TapAt(At(light));
  // 5: the colour wheel; a press that leaves it white does not count.
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(5), 3));
  TapAt(CentreOf(Find("colorWheelWheel")));
  Frames(2);
  EXPECT_EQ(Step(), row(5) - 1) << "still white";
  engine::Slider* brightness = Find("brightnessSliderSlider")->GetComponent<engine::Slider>();
  const float before = brightness->value();
  SlideTo(brightness, 0.1f);
  EXPECT_FLOAT_EQ(brightness->value(), before) << "only the wheel is admitted";
  Seconds(0.7);  // the hand has pressed on the wheel's handle
  Screenshot("tutorial2-wheel");
  PickColour();
  EXPECT_FALSE(light->color() == engine::Color::White());
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(6), 3));
  ClosePanel();
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(7)));
  Drag(CentreOf(Find("Flag")), At(lightState), 12);
  Frames(2);
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(8)));
  Run();
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(11), 15));
  EXPECT_EQ(Script()->progressBar()->current(), 1);
  // 11-14: the light into the motor's state.
  Drag(At(light), At(motor), 12);
  Seconds(0.5);
  EXPECT_EQ(find::StateHolding(light), motor);
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(12)));
  Run();
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(15), 15));
  // 15-21: the cycle, in the order the hand shows, then a second's run.
  Tap("Connect");
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(16)));
  Stroke(motor, sound(0));
  EXPECT_EQ(find::Arrow(motor, sound(0)), nullptr) << "only the next state of the cycle takes the arrow";
  Stroke(sound(0), sound(1));
  Stroke(sound(1), motor);
  Stroke(motor, turn);
  Stroke(turn, sound(0));
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(18)));
  Tap("Connect");
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(19)));
  Run();
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(21), 3));
  Run();
  // 22-31: a blink dropped anywhere ends up in the turn's state; its panel; run.
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(23)));
  Seconds(0.6);  // the dock slides its lights in
  Screenshot("tutorial2-blink");
  Drag(CentreOf(Find("Dock action blink")), WorkspaceAt(0.85f, 0.75f), 12);
  Seconds(0.6);
  BlinkDataHolder* blink = find::Tile<BlinkDataHolder>();
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(find::StateHolding(blink), turn) << "taken into the turn's state";
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(25)));
  Seconds(0.5);
  TapAt(At(blink));
  // 26: colour, count and frequency; a count of 1 does not end it, an endless count is set to 10.
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(26), 3));
  PickColour();
  engine::Slider* frequency = Find("frequencySliderSlider")->GetComponent<engine::Slider>();
  engine::Slider* count = Find("sliderSlider")->GetComponent<engine::Slider>();
  SlideTo(frequency, 0.5f);
  EXPECT_GT(blink->frequency(), 1);
  EXPECT_EQ(blink->times(), 1);
  EXPECT_EQ(Step(), row(26) - 1) << "a count of 1 does not end the step";
  SlideTo(count, 1.2f);
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(27), 3));
  EXPECT_EQ(blink->times(), 10) << "endless is set back to 10";
  EXPECT_FLOAT_EQ(count->value(), 10);
  ClosePanel();
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(28)));
  Run();
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(31), 3));
  Run();
  // 32-35: both sounds erased.
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(32)));
  Tap("Eraser");
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(33)));
  Screenshot("tutorial2-erase");
  TapAt(At(find::Tile<SoundDataHolder>()));
  Frames(2);
  TapAt(At(find::Tile<SoundDataHolder>()));
  Frames(2);
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(35)));
  EXPECT_EQ(find::Count<SoundDataHolder>(), 0);
  Tap("Eraser");
  // 36-44: the sounds back into turn and motor, turn to motor, run.
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(38)));
  {
    // Another sound is refused, and not silently: sound 1 pops up and the hand starts from it again.
    GameObject* named = Find("Dock action sound 1");
    const Vector2 from = CentreOf(Find("Dock action sound 3"));
    Seconds(1.2);  // the hand is well into its gesture
    Press(from);
    Frames(2);
    EXPECT_GT(named->transform().localScale().x, 1.2f) << "the sound the lesson names pops up";
    const Scenario::HandAnimator& hand = Script()->scenario()->animators[0];
    ASSERT_FALSE(hand.cycle().empty());
    EXPECT_EQ(hand.cycle().front().target.Get(), named) << "the hand starts from it again";
    EXPECT_LE(hand.currentAnimation(), 1) << "at the start of its gesture";
    for (int i = 1; i <= 12; ++i) MoveTo(from + (At(turn) - from) * (static_cast<float>(i) / 12));
    Release(At(turn));
    Frames(2);
    EXPECT_EQ(find::Count<SoundDataHolder>(), 0) << "no third sound";
    EXPECT_EQ(Step(), row(38) - 1);
    Seconds(Tutorial2::kRefusedSeconds + 0.1);
    EXPECT_FLOAT_EQ(named->transform().localScale().x, 1) << "and settles";
  }
  Drag(CentreOf(Find("Dock action sound 1")), At(turn), 12);
  Seconds(0.6);
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(39)));
  Drag(CentreOf(Find("Dock action sound 2")), WorkspaceAt(0.85f, 0.75f), 12);
  Seconds(0.6);
  EXPECT_EQ(StateWith(0), turn);
  EXPECT_EQ(StateWith(1), motor);
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(40)));
  Tap("Connect");
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(41)));
  Stroke(turn, motor);
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(42)));
  Tap("Connect");
  ASSERT_NO_FATAL_FAILURE(ReachStep(row(43)));
  Run();
  ASSERT_TRUE(RunUntil([] { return !Script()->scenario()->launched(); }));
  EXPECT_EQ(engine::Preferences::GetInt(Tutorial2::kName, 0), 1);
  EXPECT_EQ(Script()->progressBar()->current(), 7);
  Screenshot("tutorial2-done");
  ExpectEveryStepClear();
}

// The first tutorial's line and bar leave the program most of the workspace, also on a phone held
// sideways and in German, whose lines are longer: every lesson's line fits its card whole.
TEST_P(TutorialPlay, TheFirstTutorialsLineAndBarLeaveTheProgramRoomInBothLanguages) {
  using Zukiworks::Localization::Language;
  Connect();
  for (const Language language : {Language::English, Language::German}) {
    const bool german = language == Language::German;
    SCOPED_TRACE(german ? "German" : "English");
    SetLanguage(language);
    engine::Preferences::SetInt(Tutorial1::kName, 0);
    ASSERT_NO_FATAL_FAILURE(OpenFromCard(Tutorial1::kName));
    ASSERT_TRUE(RunUntil([] { return Script() && Script()->scenario()->launched(); }));
    ASSERT_NO_FATAL_FAILURE(ReachStep(3));
    ASSERT_NO_FATAL_FAILURE(DragItemToTarget("Dock action sound 1"));
    ASSERT_NO_FATAL_FAILURE(ReachStep(4));
    Screenshot(german ? "tutorial1-de-line" : "tutorial1-line");
    const auto rect = [](const GameObject* g) {
      const auto c = g->rectTransform<engine::RectTransform>()->GetWorldCorners();
      return engine::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
    };
    GameObject* caption = Script()->gameObject()->FindDeep(kTourLineName);
    ASSERT_NE(caption, nullptr);
    const engine::Rect card = rect(caption), bar = rect(Find(kTourProgressName)), workspace = rect(Find("Workspace"));
    const auto view = TourFraming::VisibleWorkspace();
    ASSERT_TRUE(view.has_value());
    EXPECT_GE(view->height, 0.55f * workspace.height) << "the program's strip above the line and bar";
    GameObject* text = caption->FindDeep("Text");
    EXPECT_FALSE(rect(text).Overlaps(bar)) << "the bar crosses the line";
    if (layout().name == std::string("tablet")) {
      EXPECT_GE(bar.yMin(), card.yMax()) << "on the tablet the bar stands above the line";
    }
    // Each lesson's line, shown in the card as it stands, fits it whole.
    const TutorialVocabulary& words = *Script()->GetComponent<TutorialVocabulary>();
    auto* label = text->GetComponent<engine::Text>();
    for (const char* key : {"tutorial.first.lesson1", "tutorial.first.lesson2", "tutorial.first.lesson3", "tutorial.first.lesson4",
                            "tutorial.first.lesson5", "tutorial.first.lesson6", "tutorial.first.done"}) {
      SCOPED_TRACE(key);
      label->SetText(words[key]);
      Frames(1);
      EXPECT_LE(label->preferredHeight(), rect(text).height + 1) << words[key];
    }
  }
}

// A light's panel slides the program so that the light's state stands beside it: the tutorial's
// line moves out of the way, so the state the child is setting stays in sight, and comes back.
TEST_P(TutorialPlay, WithTheLightPanelOpenTheLineLeavesTheLightStateInSight) {
  engine::Preferences::SetInt(Tutorial2::kName, 0);
  Connect();
  OpenFromCard(Tutorial2::kName);
  ASSERT_TRUE(RunUntil([] { return Script() && Script()->scenario()->launched(); }));
  const auto rect = [](const GameObject* g) {
    const auto c = g->rectTransform<engine::RectTransform>()->GetWorldCorners();
    return engine::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
  };
  GameObject* caption = Script()->gameObject()->FindDeep(kTourLineName);
  ASSERT_NE(caption, nullptr);
  const engine::Rect home = rect(caption);
  ASSERT_NO_FATAL_FAILURE(ReachStep(3));
  ASSERT_NO_FATAL_FAILURE(DragItemToTarget("Dock action light"));
  LightDataHolder* light = find::Tile<LightDataHolder>();
  ASSERT_NE(light, nullptr);
  ASSERT_NO_FATAL_FAILURE(ReachStep(4));
  TapAt(At(light));
  ASSERT_NO_FATAL_FAILURE(ReachStep(6, 3));  // the wheel, after the panel's pause
  Seconds(0.3);
  Screenshot("tutorial2-light-panel");
  GameObject* state = find::StateHolding(light)->gameObject();
  const auto shown = testsupport::VisibleScreenRect(*state);
  ASSERT_TRUE(shown.has_value()) << "the light's state is on the screen";
  EXPECT_FALSE(rect(caption).Overlaps(*shown)) << "the line lies over the light's state";
  GameObject* window = Find("SettingsPopup")->FindDeep("Window");
  ASSERT_NE(window, nullptr);
  const engine::Rect w = rect(window), c = rect(caption);
  const float over = std::max(0.0f, std::min(w.xMax(), c.xMax()) - std::max(w.xMin(), c.xMin())) *
                     std::max(0.0f, std::min(w.yMax(), c.yMax()) - std::max(w.yMin(), c.yMin()));
  EXPECT_LE(over, 0.25f * c.width * c.height) << "the line lies over the panel";
  PickColour();
  ASSERT_NO_FATAL_FAILURE(ReachStep(7, 3));
  ClosePanel();
  ASSERT_NO_FATAL_FAILURE(ReachStep(8, 3));
  const engine::Rect back = rect(caption);
  EXPECT_NEAR(back.xMin(), home.xMin(), 1) << "the line is back in its place";
  EXPECT_NEAR(back.yMax(), home.yMax(), 1);
}

// The Start button sits at the bar's end beside the eraser: its pulse may not grow it past the
// screen's edge or over the eraser, and still shows it as the step's target.
TEST_P(TutorialPlay, ThePulsingStartButtonStaysOnTheScreenAndClearOfTheEraser) {
  engine::Preferences::SetInt(Tutorial1::kName, 0);
  Connect();
  OpenFromCard(Tutorial1::kName);
  ASSERT_TRUE(RunUntil([] { return Script() && Script()->scenario()->launched(); }));
  ASSERT_NO_FATAL_FAILURE(ReachStep(3));
  ASSERT_NO_FATAL_FAILURE(DragItemToTarget("Dock action sound 1"));
  ASSERT_NO_FATAL_FAILURE(ReachStep(4));
  GameObject* start = Find("StartButton");
  const auto bounds = [](const GameObject* g) {
    const auto c = g->rectTransform<engine::RectTransform>()->GetWorldCorners();
    return engine::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
  };
  const engine::Rect eraser = bounds(Find("Eraser"));
  float widest = 0, brightest = 0;
  for (int frame = 0; frame < 45; ++frame) {  // more than one swing
    Frames(1);
    SCOPED_TRACE(frame);
    const engine::Rect r = bounds(start);
    EXPECT_GE(r.xMin(), 0);
    EXPECT_GE(r.yMin(), 0);
    EXPECT_LE(r.xMax(), engine::ScreenInfo::width());
    EXPECT_LE(r.yMax(), engine::ScreenInfo::height());
    EXPECT_FALSE(r.Overlaps(eraser)) << "over the eraser";
    widest = std::max(widest, start->transform().localScale().x);
    if (GameObject* sheen = start->FindDeep("PulseSheen")) brightest = std::max(brightest, sheen->GetComponent<engine::Graphic>()->color().a);
  }
  EXPECT_GT(widest, 1.04f) << "it still swings";
  EXPECT_GT(brightest, 0.25f) << "and flashes";
  ASSERT_TRUE(RunUntil([&] { return start->transform().localScale().x >= widest - 0.005f; }, 1));
  Screenshot("tutorial1-start-pulse");
  Run();
  ASSERT_NO_FATAL_FAILURE(ReachStep(6, 2));
  EXPECT_FLOAT_EQ(start->transform().localScale().x, 1);
  EXPECT_EQ(start->FindDeep("PulseSheen"), nullptr) << "the wash goes with the step";
}

// Without a robot the first run step says that Start cannot run: the notice, which stands over
// the workspace's right, leaves the state the child has just made in sight.
TEST_P(TutorialPlay, WithoutARobotTheNoticeLeavesTheNewStateInSight) {
  engine::Preferences::SetInt(Tutorial1::kName, 0);
  OpenFromCard(Tutorial1::kName);
  ASSERT_TRUE(RunUntil([] { return Script() && Script()->scenario()->launched(); }));
  ASSERT_NO_FATAL_FAILURE(ReachStep(3));
  ASSERT_NO_FATAL_FAILURE(DragItemToTarget("Dock action sound 1"));
  ASSERT_NO_FATAL_FAILURE(ReachStep(4));
  GameObject* notice = Find("NoRobot");
  ASSERT_TRUE(notice && notice->activeInHierarchy());
  Seconds(TourFraming::kGlideSeconds + TourFraming::kSecondLookSeconds + 0.2);
  Screenshot("tutorial1-no-robot");
  const auto box = testsupport::VisibleScreenRect(*notice);
  const auto view = TourFraming::VisibleWorkspace();
  ASSERT_TRUE(box && view);
  for (const State* st : engine::Scene::FindObjectsOfType<State>()) {
    const auto c = st->gameObject()->rectTransform<engine::RectTransform>()->GetWorldCorners();
    const auto r = engine::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
    EXPECT_FALSE(r.Overlaps(*box)) << "the state under the notice";
    EXPECT_TRUE(r.xMin() >= view->xMin() && r.yMin() >= view->yMin() && r.xMax() <= view->xMax() && r.yMax() <= view->yMax())
        << "the state in the workspace the child sees";
  }
  Tap("NoRobotGoOn");
  Frames(2);
  EXPECT_EQ(Find("NoRobot"), nullptr) << "gone once the child goes on";
}

TEST_P(TutorialPlay, WithoutItsProgramTheSecondTutorialShowsABannerAndNoTour) {
  // A shipped folder of its own, whose tutorials folder lacks the program or holds a garbled one.
  const std::string shipped = engine::Storage::ShippedPath();
  const std::string folder = engine::Storage::DataPath() + "/shipped";
  std::filesystem::create_directories(folder + "/Tutorials");
  for (const auto& entry : std::filesystem::directory_iterator(shipped))
    if (entry.path().filename() != "Tutorials") std::filesystem::create_directory_symlink(entry.path(), folder + "/" + entry.path().filename().string());
  engine::Storage::SetShippedPath(folder);
  for (const char* text : {"", "<project name=\"broken\"><states><state"}) {
    SCOPED_TRACE(text[0] ? "garbled" : "missing");
    if (text[0]) std::ofstream(folder + "/Tutorials/Tutorial2.xml") << text;
    handover::tutorial = Tutorial2::kName;
    Open("code");
    Frames(3);
    ASSERT_NE(Script(), nullptr);
    EXPECT_FALSE(Script()->scenario()->launched());
    GameObject* banner = Find("TutorialMissing");
    EXPECT_TRUE(banner && banner->activeInHierarchy());
    EXPECT_FALSE(Script()->progressBar()->gameObject()->activeInHierarchy()) << "no lessons, no bar";
    Screenshot(text[0] ? "tutorial2-garbled" : "tutorial2-missing");
    Tap("Category 0");
    Seconds(0.3);
    EXPECT_EQ(engine::Scene::FindObjectOfType<Dock>()->SelectedCategory(), 0) << "the editor stays usable";
  }
  engine::Storage::SetShippedPath(shipped);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TutorialPlay, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

}  // namespace
