// The tour engine on a headless screen, stepped by the frame clock and driven by the mouse
// through the toolkit: step order and the same-frame hand-over, delay and action steps, the
// touch filter through an overlay, pulsing, disable and enable, the set-up routine, and the hand
// segments' timing.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "TourScreen.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "tutorials/tours/ScenarioHelper.h"

namespace tourtest {
namespace {

using engine::GameObject;
using engine::Vector3;
using Hand = Scenario::HandAnimation;

// For steps whose end the test decides through their condition, so that touches play no part.
constexpr auto kRejectAll = [](GameObject*, engine::PointerEventData&) { return false; };

// The object is looked up by name at every hit rather than when the step is added, so the filter
// can be made before the object exists. A missing object or an empty hit is refused.
Scenario::Filter Inside(const std::string& name) {
  return [name](GameObject* hit, engine::PointerEventData&) {
    GameObject* o = TourScreen::Find(name);
    return o && hit && hit->IsChildOf(o);
  };
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.z, expected.z, 0.01f) << what;
}

class ScenarioTest : public TourScreen {
protected:
  void SetUp() override {
    TourScreen::SetUp();
    OpenTour();
  }
  // "<what>@<frames since the mark>"
  std::vector<std::string> events;
  // The frame that notes count from. A test that compares frame numbers calls Mark first;
  // otherwise they count from frame 0.
  std::int64_t mark = 0;
  void Mark() { mark = engine::Time::FrameCount(); }
  // The frame is read when the action runs, not when it is made: with the mark at frame 100,
  // Note("finish") running in frame 102 records "finish@2". The text is captured by value because
  // the action outlives this call.
  Scenario::Action Note(std::string what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(engine::Time::FrameCount() - mark)); };
  }
  GameObject* hand() const { return Tour().animators[0].hand.Get(); }
};

TEST_F(ScenarioTest, StepsEndInTheFrameTheirConditionHoldsAndTheNextBeginsInIt) {
  Scenario& tour = Tour();
  // Starting with no steps must leave the tour startable, as the same tour is filled and started
  // below.
  tour.StartScenario();  // an empty tour stays idle
  EXPECT_FALSE(tour.launched());

  bool third = false;
  int polls = 0;
  tour.AddStep(kRejectAll, Note("start 0"), Note("finish 0"), [&] { ++polls; return true; });
  tour.AddStep(Note("action 1"));
  tour.AddStep(kRejectAll, Note("start 2"), Note("finish 2"), [&] { return third; });
  Mark();
  tour.StartScenario();
  EXPECT_TRUE(tour.launched());
  Frames(1);
  // StartScenario runs the start action but does not poll; the first poll comes in the next frame,
  // and it is also the last for this step.
  EXPECT_EQ(polls, 1) << "a condition already true when its step began still holds it for one frame";
  Frames(3);
  third = true;
  Frames(1);
  EXPECT_FALSE(tour.launched());
  EXPECT_EQ(tour.current(), 3);
  // Frame 1 ends step 0 and runs the action step at once. The action step in turn holds until
  // frame 2, where step 2 begins. Frames 2 to 4 pass with `third` false, and frame 5 sees it true.
  EXPECT_EQ(events, (std::vector<std::string>{"start 0@0", "finish 0@1", "action 1@1", "start 2@2", "finish 2@5"}));
  EXPECT_EQ(tour.raycaster()->filter, nullptr) << "after the last step the whole screen takes touches";
}

TEST_F(ScenarioTest, DelayStepEndsAtItsTimeOrWhenItsConditionHoldsEarlier) {
  Scenario& tour = Tour();
  bool early = false;
  tour.AddDelayStep(0.5);
  tour.AddDelayStep(0.5, {}, Note("start"), Note("finish"), [&] { return early; });
  tour.StartScenario();
  // One frame short of the time, so the next single frame has to be the one that ends the step.
  Frames(testsupport::FrameClock::FramesIn(0.5) - 1);
  EXPECT_EQ(tour.current(), 0);
  Mark();
  Frames(1);
  EXPECT_EQ(tour.current(), 1) << "ends in the first frame at 0.5 s";
  Frames(3);
  early = true;
  Frames(1);
  EXPECT_FALSE(tour.launched());
  // The mark was set one frame before the first delay ran out, so the second step starts at 1.
  // Three more frames reach 4, and `early` is seen in frame 5.
  EXPECT_EQ(events, (std::vector<std::string>{"start@1", "finish@5"}));
}

TEST_F(ScenarioTest, OnlyAdmittedAndAlwaysAllowedObjectsTakeTouchesThroughTheOverlay) {
  Scenario& tour = Tour();
  // Back lies inside Bar, so allowing the bar admits its button in steps whose filter would not.
  tour.alwaysAllow = {Find("Bar")->ref()};
  tour.AddStep({}, {}, {}, [&] { return Clicks("Back") == 1; });
  tour.AddStep(Inside("A"), {}, {}, [&] { return Clicks("A") == 1; });
  tour.StartScenario();

  TapObject("A");
  TapObject("B");
  EXPECT_TRUE(clicks.empty()) << "a step without a filter admits only the always-allowed objects";
  TapObject("Back");
  EXPECT_EQ(clicks["Back"], 1) << "inside an always-allowed object";
  // The tap is counted first and the step's condition reads the count when it is next polled, so
  // the tour needs a frame to move on.
  Frames(1);
  ASSERT_EQ(tour.current(), 1);

  TapObject("B");
  EXPECT_EQ(clicks["B"], 0);
  TapObject("A");
  EXPECT_EQ(clicks["A"], 1) << "the overlay's hit was dropped, so A beneath it was tapped";
  Frames(1);
  EXPECT_FALSE(tour.launched());

  TapObject("A");
  EXPECT_EQ(clicks["A"], 1) << "after the tour the overlay catches the tap again";
}

// A window with nothing else to do sleeps until a frame is asked for: a waiting step asks for the
// frame its time runs out in, a pulsing one for every frame, and a step waiting for the child for
// none (input wakes the window).
TEST_F(ScenarioTest, ATourAsksForTheFramesItsStepsNeed) {
  Scenario& tour = Tour();
  bool done = false;
  tour.AddStep(kRejectAll, {}, {}, [&] { return done; });
  tour.AddDelayStep(0.5);
  tour.AddStep(kRejectAll, {}, {}, [] { return false; }, {}, [] { return std::vector<GameObject*>{Find("A")}; });
  tour.StartScenario();
  Frames(2);
  // Infinity means that no frame is due at all.
  EXPECT_EQ(engine::FrameDemand::Due(), std::numeric_limits<double>::infinity()) << "waiting for the child";
  done = true;
  // The first frame ends the waiting step and begins the delay; the second lets the delay run and
  // ask for its end.
  Frames(2);
  ASSERT_EQ(tour.current(), 1);
  const double asked = engine::FrameDemand::Due();
  // The limit is half a second from now although part of the wait may be over, so it is an upper
  // bound; the small addition absorbs rounding.
  EXPECT_LE(asked, engine::Time::UnscaledTime() + 0.5 + 1e-6) << "the wait's end";
  EXPECT_GT(asked, engine::Time::UnscaledTime()) << "not every frame";
  ASSERT_TRUE(RunUntil([&tour] { return tour.current() == 2; }, 1));
  Frames(1);
  EXPECT_TRUE(engine::FrameDemand::NextAsked()) << "the pulse";
}

TEST_F(ScenarioTest, PulseSwingsBetweenOneAndOneAndAHalfAndEndsAtOne) {
  Scenario& tour = Tour();
  bool done = false;
  tour.AddStep(kRejectAll, {}, {}, [&] { return done; }, {}, [] { return std::vector<GameObject*>{Find("A")}; });
  tour.StartScenario();
  GameObject* a = Find("A");
  // Both start outside the range on the wrong side, so the first sample replaces them.
  float low = 2, high = 0;
  for (int i = 0; i < 64; ++i) {
    Frames(1);
    const float s = a->transform().localScale().x;
    // The scale depends on the frame time alone, not on when the step began. The extremes are
    // checked more loosely below, because whole frames may fall slightly beside the peak.
    EXPECT_FLOAT_EQ(s, Scenario::PulseScale(engine::Time::FrameTime()));
    EXPECT_FLOAT_EQ(a->transform().localScale().z, 1);
    low = std::min(low, s);
    high = std::max(high, s);
  }
  EXPECT_NEAR(low, 1.0f, 0.02f);
  EXPECT_NEAR(high, 1.5f, 0.02f);
  done = true;
  Frames(1);
  ExpectNear(a->transform().localScale(), Vector3::One(), "after the step");
}

TEST_F(ScenarioTest, DisablingFinishesTheStepAndEnablingBeginsItAgain) {
  Scenario& tour = Tour();
  bool done = false;
  // The arguments are the touch filter, the start and finish actions, the condition, the hands'
  // segments and the objects that pulse. The last two are functions, called when the tour needs
  // them.
  tour.AddStep(kRejectAll, Note("start"), Note("finish"), [&] { return done; },
               [] { return std::vector<Hand>{Hand::Place(Find("A")), Hand::Press()}; },
               [] { return std::vector<GameObject*>{Find("A")}; });
  tour.AddStep(kRejectAll, Note("next"), {}, [] { return false; });
  Mark();
  tour.StartScenario();
  Frames(5);
  tour.SetEnabled(false);
  EXPECT_EQ(tour.raycaster()->filter, nullptr) << "the screen is fully touchable while the tour is off";
  ExpectNear(Find("A")->transform().localScale(), Vector3::One(), "pulse while off");
  EXPECT_FALSE(hand()->activeSelf()) << "hands hide while the tour is off";
  done = true;
  Frames(3);
  EXPECT_TRUE(tour.launched());
  EXPECT_EQ(tour.current(), 0) << "no condition is polled while off";
  done = false;
  tour.SetEnabled(true);
  EXPECT_TRUE(hand()->activeSelf());
  EXPECT_NE(tour.raycaster()->filter, nullptr);
  done = true;
  Frames(1);
  // Switching off at frame 5 runs the finish action at once, and the three frames spent off leave
  // no note. Switching on at frame 8 runs the start action again, and the next frame finishes the
  // step and begins the following one.
  EXPECT_EQ(events, (std::vector<std::string>{"start@0", "finish@5", "start@8", "finish@9", "next@9"}));
}

// Refuses three times and succeeds on the fourth call, keeping the frame of each, so the test can
// see both the rhythm of the calls and that they stop.
class CountingSetup : public ScenarioHelper {
public:
  std::vector<std::int64_t> calls;
  bool SetupScenario() override {
    calls.push_back(engine::Time::FrameCount());
    if (calls.size() < 4) return false;
    // The step goes in before the base version is called, so the tour is no longer empty when the
    // set-up reports success.
    scenario()->AddStep([] {});
    return ScenarioHelper::SetupScenario();
  }
};

TEST_F(ScenarioTest, SetUpIsAskedOnceAFrameFromTheFrameAfterCreationUntilItSucceeds) {
  const std::int64_t created = engine::Time::FrameCount();
  auto* setup = Find("Tour")->AddComponent<CountingSetup>();
  Frames(3);
  EXPECT_TRUE(Tour().steps().empty()) << "no step before the set-up succeeds";
  // Only the first of these frames brings a call, the fourth and successful one; the other two
  // would show up in the list if asking went on.
  Frames(3);
  EXPECT_EQ(setup->calls, (std::vector<std::int64_t>{created + 1, created + 2, created + 3, created + 4}));
  EXPECT_EQ(Tour().steps().size(), 1u);
  EXPECT_FALSE(Tour().launched()) << "the action step ran and ended";
}

// --- hands -----------------------------------------------------------------------------------

TEST_F(ScenarioTest, PressMoveReleaseLoopsEveryTwoSecondsAndReadsTargetsAfresh) {
  Scenario& tour = Tour();
  bool done = false;
  int cycles = 0;
  // This function runs once for each cycle, which makes `cycles` a count of cycles and lets every
  // cycle see where the targets are then.
  tour.AddStep(kRejectAll, {}, {}, [&] { return done; }, [&] {
    ++cycles;
    return std::vector<Hand>{Hand::Place(Find("A")), Hand::Press(), Hand::Move(Find("B"), 1), Hand::Release()};
  });
  tour.StartScenario();
  GameObject* h = hand();
  auto* picture = h->GetComponent<engine::Graphic>();
  const Vector3 a = Find("A")->transform().position(), b = Find("B")->transform().position();
  ASSERT_TRUE(h->activeSelf());
  // Place takes effect within StartScenario, before a frame has passed, and the hand is still
  // fully transparent.
  ExpectNear(h->transform().position(), a, "placed on A");
  EXPECT_FLOAT_EQ(picture->color().a, 0);

  struct Sample {
    double atSeconds;
    Vector3 position;
    float scale, alpha;
  };
  const Vector3 middle = a + (b - a) * 0.5f;
  // The press lasts from 0 to 0.5 s, the move to 1.5 s and the release to 2 s. At 0.25 s the press
  // is half done: the scale is midway between 1 and 0.8, the alpha midway between 0 and 1. At 1.75
  // s the release passes the same values on its way back.
  const Sample samples[] = {
      {0.25, a, 0.9f, 0.5f},     // pressing: half way, eased in and out
      {0.5, a, 0.8f, 1},         // pressed; the move begins
      {1.0, middle, 0.8f, 1},
      {1.5, b, 0.8f, 1},         // arrived; the release begins
      {1.75, b, 0.9f, 0.5f},
  };
  double now = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.atSeconds);
    // The times are counted from the start, so only the difference is waited: 0.5 s between the
    // samples at 0.5 and 1.0.
    Seconds(s.atSeconds - now);
    now = s.atSeconds;
    ExpectNear(h->transform().position(), s.position, "position");
    EXPECT_NEAR(h->transform().localScale().x, s.scale, 1e-4);
    EXPECT_NEAR(picture->color().a, s.alpha, 1e-4);
  }
  EXPECT_EQ(cycles, 1);
  // The next cycle places the hand where A is then.
  Find("A")->transform().SetPosition(a + Vector3{0, 50, 0});
  Seconds(2.0 - now);
  EXPECT_EQ(cycles, 2);
  ExpectNear(h->transform().position(), a + Vector3{0, 50, 0}, "the second cycle reads A again");
  done = true;
  Frames(1);
  EXPECT_FALSE(h->activeSelf()) << "the end of the step hides the hand at once";
  EXPECT_FALSE(tour.animators[0].playing());
}

TEST_F(ScenarioTest, ACycleOfInstantSegmentsOnlyBeginsAgainInTheNextFrame) {
  int cycles = 0;
  Tour().animators[1].Start([&] {
    ++cycles;
    return std::vector<Hand>{Hand::Place(Find("A")), Hand::Place(Find("B"))};
  });
  // Start runs the first cycle itself, and five frames add one each. Segments without duration
  // would otherwise repeat for ever within one frame.
  EXPECT_EQ(cycles, 1);
  Frames(5);
  EXPECT_EQ(cycles, 6);
  Tour().animators[1].Stop();
  Frames(2);
  EXPECT_EQ(cycles, 6);
}

TEST_F(ScenarioTest, MirroredPressAndDeltaMoves) {
  GameObject* h = hand();
  const Vector3 b = Find("B")->transform().position();
  const Vector3 delta{10, -20, 0};
  auto& animator = Tour().animators[0];
  animator.Start([&] {
    return std::vector<Hand>{Hand::Press({1, -1, 0}), Hand::MoveDelta(delta, 0.5), Hand::MoveDelta(delta, 0.5, Find("B"))};
  });
  // A press changes only the scale, so the position read here is still the one the first move sets
  // out from.
  const Vector3 startLocal = h->transform().localPosition();
  Seconds(0.5);
  // The press direction times 0.8: (1, -1, 0) gives (0.8, -0.8, 0).
  ExpectNear(h->transform().localScale(), {0.8f, -0.8f, 0}, "a mirrored press ends at 80 %");
  Seconds(0.5);
  ExpectNear(h->transform().localPosition(), startLocal + delta, "a delta without a target is local");
  // The hand is now scaled (0.8, -0.8, 0): the delta turns with it.
  const Vector3 expected = b + h->transform().TransformVector(delta);
  // With this scale, and no scaling or turning by a parent, (10, -20, 0) becomes (8, 16, 0): the
  // vertical part changes its sign. The sum is worked out before the move ends, while the hand
  // still has the scale of the press.
  Seconds(0.5);
  ExpectNear(h->transform().position(), expected, "a delta from a target is in the hand's space");
  animator.Stop();
  EXPECT_FALSE(h->activeSelf());
}

}  // namespace
}  // namespace tourtest

namespace tourtest {
namespace {

// A step with its hand and pulse as the child sees it, in both layout styles.
class TourLook : public TourScreen, public ::testing::WithParamInterface<testsupport::LayoutStyle> {
protected:
  // The layout is chosen before the screen is opened, so the screen is built in that style.
  void SetUp() override {
    TourScreen::SetUp();
    UseLayout(GetParam());
    OpenTour();
  }
};

TEST_P(TourLook, HandAndPulseOnAStep) {
  // The overlay lies over the buttons and would cover them in the pictures; this test makes no
  // taps that need it.
  Find("Overlay")->SetActive(false);
  Scenario& tour = Tour();
  tour.AddStep(Inside("B"), {}, {}, [] { return false; },
               [] { return std::vector<Hand>{Hand::Place(Find("A")), Hand::Press(), Hand::Move(Find("B"), 1), Hand::Release()}; },
               [] { return std::vector<GameObject*>{Find("B")}; });
  tour.StartScenario();
  Seconds(0.5);
  Screenshot("tour-press");
  // At 1.2 s the hand is 0.7 s into the one-second move that began at 0.5 s, so the picture
  // catches it between A and B.
  Seconds(0.7);
  Screenshot("tour-move");
  EXPECT_TRUE(tour.animators[0].hand.Get()->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Styles, TourLook, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

}  // namespace
}  // namespace tourtest
