// The panels built on dials and clocks, touched as a child does: the clock's face and wheel lists
// following each other, the turn's dial dragged to a quarter turn with its robot beside it and clear
// of the captions, the timer's handle dragged round, and every dial's handle taken by a finger that
// lands beside its small knob.
#include <cmath>
#include <string>

#include "link/Module.h"
#include "statemachine/StateMachineFixture.h"
#include "statemachine/elements/AngleDataHolders.h"
#include "statemachine/settings/PanelHost.h"
#include "ui/widgets/ClockFace.h"
#include "ui/widgets/RangeDial.h"
#include "ui/widgets/WheelList.h"
#include "support/ScreenGeometry.h"

namespace {

using namespace settingstest;

class PanelDialsTest : public PanelHostTest {};

}  // namespace

TEST_P(PanelDialsTest, TheClocksFaceAndListsShowOneTimeAndFollowEachOther) {
  engine::GameObject* tile = MakeTile(Side::Trigger, "clock");
  auto* holder = tile->GetComponent<DataHolder>();
  smtest::ReadRecord(*holder, "hours=\"7\" minutes=\"5\"");
  FieldPanel* panel = OpenPanel(tile);
  ASSERT_NE(panel, nullptr);
  engine::GameObject* root = panel->View("clock")->root.Get();
  auto* face = root->GetComponentInChildren<ClockFace>();
  auto* hours = root->FindDeep("hoursScroll")->GetComponent<WheelList>();
  auto* minutes = root->FindDeep("minutesScroll")->GetComponent<WheelList>();
  EXPECT_EQ(face->time->text(), "07:05");
  EXPECT_EQ(hours->value(), 7);
  EXPECT_EQ(minutes->value(), 5);
  EXPECT_EQ(smtest::SavedValue(*holder, "hours"), "7") << "opening writes nothing back";

  // The minutes list dragged down by two rows shows two minutes later (the list runs downwards).
  auto* content = minutes->snap->scrollRect()->content.Get();
  const float row = CentreOf(content->gameObject()->child(53)).y - CentreOf(content->gameObject()->child(54)).y;  // 6 above 5
  ASSERT_GT(row, 0);
  const engine::Vector2 at = CentreOf(minutes->gameObject());
  Press(at);
  for (int i = 1; i <= 8; ++i) MoveTo(at - engine::Vector2{0, 2 * row * static_cast<float>(i) / 8});
  Frames(20);  // held still before letting go, so the list does not fly on
  Release(at - engine::Vector2{0, 2 * row});
  Seconds(1);
  EXPECT_EQ(minutes->value(), 7);
  EXPECT_EQ(smtest::SavedValue(*holder, "minutes"), "7");
  EXPECT_EQ(face->time->text(), "07:07") << "the face follows the list";

  // The face dragged down by an hour: the hours list follows.
  Drag(face->gameObject(), {0, -60});
  EXPECT_EQ(smtest::SavedValue(*holder, "hours"), "8");
  EXPECT_EQ(smtest::SavedValue(*holder, "minutes"), "7");
  EXPECT_EQ(hours->value(), 8);
  Close();
}

TEST_P(PanelDialsTest, TheTurnsHandleDraggedToAQuarterTurnTurnsNinety) {
  FieldPanel* panel = Open(Side::Action, "turn");
  ASSERT_NE(panel, nullptr);
  engine::GameObject* root = panel->gameObject();
  engine::GameObject* handle = root->FindDeep("Round Handle");
  engine::GameObject* target = root->FindDeep("Target 90");
  ASSERT_NE(handle, nullptr);
  ASSERT_NE(target, nullptr);
  Drag(CentreOf(handle), CentreOf(target));
  auto* h = panel->Holder<TurnDataHolder>();
  EXPECT_EQ(h->angle(), -90);
  EXPECT_EQ(h->angle2(), -90);
  EXPECT_EQ(panel->View("roundSlider")->root->GetComponent<RangeDial>()->text->text(), "90");
  Tap(panel->View("random")->toggle);
  EXPECT_EQ(h->angle(), -105);
  EXPECT_EQ(h->angle2(), -75);
  Seconds(0.3);
  Screenshot("settings-turn-random");
  Close();
}

TEST_P(PanelDialsTest, TheRobotBesideTheTurnsDialFacesTheAngle) {
  FieldPanel* panel = Open(Side::Action, "turn");
  ASSERT_NE(panel, nullptr);
  engine::GameObject* root = panel->gameObject();
  auto* dial = panel->View("roundSlider")->root->GetComponent<RangeDial>();
  ASSERT_NE(dial->cube.Get(), nullptr);
  engine::GameObject* cube = dial->cube->gameObject();
  EXPECT_GT(CentreOf(cube).x, CentreOf(dial->gameObject()).x) << "beside the dial, on its right";
  EXPECT_TRUE(dial->dot->activeInHierarchy());
  // Turned 45 degrees as it opens, the robot keeps to its own room beside the dial: clear of the
  // captions next to it; and each switch stands right after its caption.
  const auto rectOf = [](const engine::GameObject* o) { return testsupport::VisibleScreenRect(*o).value_or(engine::Rect{}); };
  for (const char* row : {"random", "speed"}) {
    SCOPED_TRACE(row);
    engine::GameObject* caption = panel->View(row)->root->FindDeep("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(rectOf(cube).Overlaps(rectOf(caption))) << "the robot over the caption";
  }
  const float mm = layout().dpi / 25.4f;
  const engine::Rect caption = rectOf(panel->View("random")->root->FindDeep("Caption"));
  const engine::Rect toggle = rectOf(panel->View("random")->toggle->gameObject());
  EXPECT_LT(toggle.xMin() - caption.xMax(), 4 * mm) << "the switch far from its caption";
  // The slider's caption ends where its words end, just before the slider.
  engine::GameObject* speedCaption = panel->View("speed")->root->FindDeep("Caption");
  auto* words = speedCaption->GetComponent<engine::Text>();
  ASSERT_TRUE(words && !words->layout().lines.empty());
  const engine::Rect speedBox = rectOf(speedCaption);
  const auto& line = words->layout().lines[0];
  const float wordsEnd = speedBox.xMin() + (line.x + line.width) * speedBox.width / words->rectTransform()->rect().width;
  const engine::Rect slider = rectOf(panel->View("speed")->slider->gameObject());
  EXPECT_LT(slider.xMin() - wordsEnd, 4 * mm) << "\"" << words->text() << "\" far from its slider";
  Screenshot("settings-turn-open");
  // A quarter turn to the right turns the robot a quarter clockwise, its dot now on the right.
  Drag(CentreOf(root->FindDeep("Round Handle")), CentreOf(root->FindDeep("Target 90")));
  EXPECT_NEAR(cube->transform().localEulerZ(), 270, 0.01f);
  EXPECT_GT(CentreOf(dial->dot.Get()).x, CentreOf(cube).x);
  // A random range: the robot faces its middle and the dot goes (the second handle marks the range).
  Tap(panel->View("random")->toggle);
  EXPECT_NEAR(cube->transform().localEulerZ(), 270, 0.01f);
  EXPECT_FALSE(dial->dot->activeInHierarchy());
  Tap(panel->View("random")->toggle);
  EXPECT_TRUE(dial->dot->activeInHierarchy());
  Seconds(0.3);
  Screenshot("settings-turn-cube");
  Close();
}

// A finger lands beside the small knob, not on its middle: anywhere within the touch size
// around it, the press takes the handle and the drag turns the dial, on every dial panel.
TEST_P(PanelDialsTest, EachDialsHandleTakesAFingerLandingBesideItsKnob) {
  Connect(Module::BitmaskForType(ModuleType::Servo, 0) | Module::BitmaskForType(ModuleType::Motor, 0));
  const float mm = layout().dpi / 25.4f;
  struct Case {
    Side side;
    const char* key;
  } cases[] = {{Side::Action, "turn"}, {Side::Action, "motor angle"}, {Side::Action, "servo"}, {Side::Trigger, "timer"}};
  // 4.3 mm from the knob's centre: outside the knob as drawn, inside a 9 mm square around it.
  const engine::Vector2 beside[] = {{4.3f, 0}, {-4.3f, 0}, {0, 4.3f}, {0, -4.3f}};
  for (const Case& c : cases) {
    for (const engine::Vector2 offset : beside) {
      SCOPED_TRACE(std::string(c.key) + " pressed " + std::to_string(offset.x) + ", " + std::to_string(offset.y) + " mm from the knob");
      FieldPanel* panel = Open(c.side, c.key);
      ASSERT_NE(panel, nullptr);
      auto* dial = panel->gameObject()->GetComponentInChildren<RangeDial>();
      ASSERT_NE(dial, nullptr);
      engine::GameObject* handle = dial->slider->handles[0]->gameObject();
      const engine::Rect touch = testsupport::VisibleScreenRect(*handle).value_or(engine::Rect{});
      EXPECT_GE(std::min(touch.width, touch.height), 9 * mm - 0.5f) << "the handle's touch area";
      const float before = dial->first();
      // From beside the knob a third of the way round the dial, clockwise (every dial's range goes
      // that way from where it opens), the finger kept as far from the track.
      const engine::Vector2 centre = CentreOf(dial->slider->gameObject()), from = CentreOf(handle) + offset * mm;
      const engine::Vector2 arm = from - centre;
      const float a = -2.1f;
      const engine::Vector2 to = centre + engine::Vector2{arm.x * std::cos(a) - arm.y * std::sin(a), arm.x * std::sin(a) + arm.y * std::cos(a)};
      Press(from);
      for (int i = 1; i <= 10; ++i) {
        const float t = a * static_cast<float>(i) / 10;
        MoveTo(centre + engine::Vector2{arm.x * std::cos(t) - arm.y * std::sin(t), arm.x * std::sin(t) + arm.y * std::cos(t)});
      }
      Release(to);
      EXPECT_GT(std::abs(dial->first() - before), 30) << "the press beside the knob did not take the handle";
      Close();
    }
  }
}

TEST_P(PanelDialsTest, TheTimersHandleTurnedBackAQuarterHalvesThirtySeconds) {
  FieldPanel* panel = Open(Side::Trigger, "timer");
  ASSERT_NE(panel, nullptr);
  auto* dial = panel->View("timer")->root->GetComponent<RangeDial>();
  TurnHandle(dial->slider->handles[0]->gameObject(), dial->slider->gameObject(), 90);  // from the bottom back to the right
  auto* h = panel->Holder<DataHolder>();
  EXPECT_EQ(smtest::SavedValue(*h, "value"), "15000");
  EXPECT_EQ(smtest::SavedValue(*h, "value2"), "15000");
  EXPECT_EQ(dial->text->text(), "15 sec");
  Tap(panel->View("randomToggle")->toggle);
  EXPECT_EQ(dial->text->text(), "13-17 sec");
  Seconds(0.3);
  Screenshot("settings-timer-random");
  Close();
}

TEST_P(PanelDialsTest, TheTurnsGyroMarkFollowsTheRobotsModulesWhileThePanelIsOpen) {
  const std::uint64_t light = Module::BitmaskForType(ModuleType::Lightsensor, 0);
  Connect(light);
  const std::size_t listeners = ZukiInterface::ZukiConfigurationEvent.SubscriberCount();
  FieldPanel* panel = Open(Side::Action, "turn");
  ASSERT_NE(panel, nullptr);
  engine::GameObject* gyro = panel->View("gyro")->root.Get();
  EXPECT_FALSE(gyro->activeSelf()) << "no accelerometer";
  robot()->SetModules(light | Module::BitmaskForType(ModuleType::Accelerometer, 1));
  ASSERT_TRUE(RunUntil([&] { return gyro->activeSelf(); }));
  robot()->SetModules(light);
  ASSERT_TRUE(RunUntil([&] { return !gyro->activeSelf(); }));
  Close();
  EXPECT_EQ(ZukiInterface::ZukiConfigurationEvent.SubscriberCount(), listeners) << "closing leaves no listener behind";
}

INSTANTIATE_TEST_SUITE_P(Styles, PanelDialsTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });
