// The flow panels built on dials, graphs and pictures, touched as a child does on the flow screen:
// the turn's and servo's dials turned round, the timer's dial in its units, the sensor triggers'
// graph and condition, and the picture buttons of the button, motion and tilt triggers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "flow/FlowSettings.h"
#include "flow/FlowThresholdSettings.h"
#include "flow/FlowTimerSettings.h"
#include "ui/drawing/UiSprites.h"
#include "ui/flow/FlowControls.h"
#include "ui/flow/FlowRoundSlider.h"
#include "ui/localization/Vocabulary.h"
#include "FlowScreenFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class FlowPanelsTest : public flowtest::FlowScreenTest {
protected:
  // A new program: `first` dropped on the start state, `second` beside it as a state of its own,
  // the dock closed again.
  void TwoStatesFromDock(const std::string& category, const std::string& first, const std::string& second) {
    NewProgramFromHub();
    const Vector2 start = Program().StartState()->position;
    DragFromDock(category, first, start);
    DragFromDock(category, second, start + Vector2{450, 0});
    Tap("Category " + category);
    Seconds(1);
  }
  // A program of two light states joined by an arrow, the dock closed.
  void TwoStatesWithAnArrow() {
    TwoStatesFromDock("Lights", "Dock Led 0", "Dock Led 0");
    ASSERT_EQ(Program().states().size(), 2u);
    Tap("Connect");
    Drag(ScreenOf(Program().states()[0]->position), ScreenOf(Program().states()[1]->position), 10);
    Frames(2);
    Tap("Connect");
    ASSERT_EQ(Program().arrows().size(), 1u);
  }
  Vector2 ArrowMiddle() { return Program().ArrowMiddle(*Program().arrows()[0]); }
  // Hangs the dock's trigger on the arrow and opens its panel with a tap on it.
  std::shared_ptr<flow::FlowTriggerData> OpenTrigger(const std::string& item) {
    DragFromDock("Triggers", item, ArrowMiddle());
    Tap("Category Triggers");
    Seconds(0.5);
    if (Program().arrows()[0]->triggers.size() != 1) return nullptr;
    TapAt(ScreenOf(ArrowMiddle()));
    Frames(3);
    if (!Find("FlowSettings")) return nullptr;
    return Program().arrows()[0]->triggers[0].data;
  }
  // Closes the panel and erases the trigger, as the eraser does.
  void CloseAndErase() {
    ClosePanel();
    Tap("Eraser");
    TapAt(ScreenOf(ArrowMiddle()));
    Frames(2);
    Tap("Eraser");
    ASSERT_TRUE(Program().arrows()[0]->triggers.empty());
  }
  static engine::SpritePtr PictureOf(GameObject* button) {
    for (engine::Image* image : button->GetComponentsInChildren<engine::Image>(true))
      if (image->gameObject() != button) return image->sprite();
    return nullptr;
  }
};

// Clockwise is more: a quarter turn adds 90 degrees to the turn, an eighth back takes 45 off the
// servo. The turn keeps its reverse and random switches.
TEST_P(FlowPanelsTest, TurnAndServoDialsFollowTheFingerClockwise) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Servo, 0));
  TwoStatesFromDock("Motion", "Dock Turn 0", "Dock Servo 0");

  OpenPanel(flow::ActionKind::Turn);
  auto* dial = Find("roundSlider")->GetComponent<FlowRoundSlider>();
  ASSERT_NE(dial, nullptr);
  flow::FlowActionData& turn = *NodeOf(flow::ActionKind::Turn)->data;
  EXPECT_EQ(dial->value(), turn.angle) << "a new turn's dial shows its angle";
  const float before = turn.angle;
  Frames(2);
  TurnHandle(Find("Round Handle"), dial->slider.Get()->gameObject(), -90);
  Frames(2);
  EXPECT_NEAR(turn.angle, before + 90, 5);
  EXPECT_EQ(dial->text.Get()->text(), std::to_string(static_cast<int>(turn.angle)));
  Tap(Find("Field 2")->FindDeep("Switch"));
  Tap(Find("Field 3")->FindDeep("Switch"));
  EXPECT_TRUE(turn.reverse);
  EXPECT_TRUE(turn.random);
  Seconds(0.3);
  Screenshot("flow-settings-turn");
  ClosePanel();

  OpenPanel(flow::ActionKind::Servo);
  flow::FlowActionData& servo = *NodeOf(flow::ActionKind::Servo)->data;
  ASSERT_EQ(servo.angle, 90);
  dial = Find("roundSlider")->GetComponent<FlowRoundSlider>();
  Frames(2);
  TurnHandle(Find("Round Handle"), dial->slider.Get()->gameObject(), 45);
  Frames(2);
  EXPECT_NEAR(servo.angle, 45, 5);
  ClosePanel();
}

// The timer opens in the unit its milliseconds call for; the unit button steps sec → min → ms
// without changing them; only turning the dial stores, in the unit shown.
TEST_P(FlowPanelsTest, TheTimersDialShowsItsUnitAndOnlyTheFingerStores) {
  Connect(Module::BitmaskForType(ModuleType::LedRgb, 0));
  TwoStatesWithAnArrow();
  std::shared_ptr<flow::FlowTriggerData> timer = OpenTrigger("Dock Timer 0");
  ASSERT_NE(timer, nullptr);
  ASSERT_EQ(timer->value, 1000);
  auto* settings = engine::Scene::FindObjectOfType<flow::FlowTimerTriggerSettings>();
  ASSERT_NE(settings, nullptr);
  FlowRoundSlider* dial = settings->slider.Get();
  EXPECT_EQ(settings->dimension(), flow::TimerUnit::Sec);
  EXPECT_EQ(dial->value(), 1);
  EXPECT_EQ(dial->maxValue(), 60);
  Tap("Dimension");
  EXPECT_EQ(settings->dimension(), flow::TimerUnit::Min);
  EXPECT_EQ(dial->value(), 0);
  Tap("Dimension");
  EXPECT_EQ(settings->dimension(), flow::TimerUnit::Ms);
  EXPECT_EQ(dial->value(), 1000);
  EXPECT_EQ(dial->step(), 50);
  EXPECT_EQ(timer->value, 1000) << "a new unit keeps the milliseconds";
  Frames(2);
  // A quarter turn back from the full turn: 750 ms.
  TurnHandle(Find("Round Handle"), dial->slider.Get()->gameObject(), 90);
  Frames(2);
  EXPECT_EQ(timer->value, 750);
  EXPECT_EQ(dial->text.Get()->text(), "750");
  Tap("Dimension");
  EXPECT_EQ(dial->value(), 0);
  EXPECT_EQ(timer->value, 750);
  Tap("Dimension");
  Tap("Dimension");
  Seconds(0.3);
  Screenshot("flow-settings-timer");
  ClosePanel();

  // 1500 ms opens in seconds showing 1, and shows 1500 in milliseconds, kept all along.
  timer->value = 1500;
  TapAt(ScreenOf(ArrowMiddle()));
  Frames(3);
  settings = engine::Scene::FindObjectOfType<flow::FlowTimerTriggerSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->dimension(), flow::TimerUnit::Sec);
  EXPECT_EQ(settings->slider.Get()->value(), 1);
  EXPECT_EQ(settings->slider.Get()->text.Get()->text(), "1");
  Tap("Dimension");
  Tap("Dimension");
  EXPECT_EQ(settings->slider.Get()->value(), 1500);
  EXPECT_EQ(timer->value, 1500);
  CloseAndErase();
}

// The sensor triggers: the graph shades the values that fire, ">" or "<" flips them, and the
// slider moves the limit. The picture buttons step through their conditions.
TEST_P(FlowPanelsTest, ConditionsShowAsGraphsAndPictures) {
  Connect(Module::BitmaskForType(ModuleType::LedRgb, 0) | Module::BitmaskForType(ModuleType::Ultrasonic, 0) |
          Module::BitmaskForType(ModuleType::Button, 0) | Module::BitmaskForType(ModuleType::Motion, 0) |
          Module::BitmaskForType(ModuleType::Accelerometer, 0));
  TwoStatesWithAnArrow();

  std::shared_ptr<flow::FlowTriggerData> distance = OpenTrigger("Dock Distance 0");
  ASSERT_NE(distance, nullptr);
  auto* threshold = engine::Scene::FindObjectOfType<flow::FlowThresholdSettings>();
  ASSERT_NE(threshold, nullptr);
  FlowGraph* graph = threshold->graph.Get();
  EXPECT_FALSE(distance->above);
  EXPECT_EQ(threshold->buttonText.Get()->text(), "<");
  EXPECT_EQ(graph->limit(), distance->value);
  Tap("buttonText");
  EXPECT_TRUE(distance->above);
  EXPECT_EQ(threshold->buttonText.Get()->text(), ">");
  EXPECT_TRUE(graph->above());
  EXPECT_EQ(graph->fill.Get()->rectTransform()->anchorMax(), Vector2(1, 1)) << "the band shades above the limit";
  const float before = distance->value;
  Drag(Find("slider")->FindDeep("Handle"), {150, 0});
  Frames(2);
  EXPECT_GT(distance->value, before);
  EXPECT_EQ(graph->limit(), distance->value);
  Seconds(2);  // the graph draws its sample values
  EXPECT_GT(graph->length(), 5);
  Screenshot("flow-settings-distance");
  CloseAndErase();

  struct Case {
    const char* item;
    std::vector<const char*> sprites;  // as a tap steps them, from the trigger's first
    std::function<int(const flow::FlowTriggerData&)> value;
    std::vector<int> values;
  };
  using D = flow::FlowTriggerData;
  const Case cases[] = {
      {"Dock Button 0", {"button_press", "button_release", "button_click"}, [](const D& d) { return static_cast<int>(d.type); },
       {static_cast<int>(D::ButtonType::Pressed), static_cast<int>(D::ButtonType::Released), static_cast<int>(D::ButtonType::Clicked)}},
      {"Dock Motion 0", {"motion_moving", "motion_still"}, [](const D& d) { return d.motion ? 1 : 0; }, {1, 0}},
      {"Dock Accelerometer 0", {"tilt_down", "tilt_up", "tilt_all"}, [](const D& d) { return static_cast<int>(d.condition); },
       {static_cast<int>(D::Tilt::Down), static_cast<int>(D::Tilt::Up), static_cast<int>(D::Tilt::All)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    std::shared_ptr<flow::FlowTriggerData> trigger = OpenTrigger(c.item);
    ASSERT_NE(trigger, nullptr);
    const std::size_t n = c.sprites.size();
    for (std::size_t i = 0; i <= n; ++i) {
      EXPECT_EQ(PictureOf(Find("buttonImage")), UiSprites::Get(c.sprites[i % n])) << i;
      EXPECT_EQ(c.value(*trigger), c.values[i % n]) << i;
      if (i == 0) Screenshot(std::string("flow-settings-") + c.sprites[0]);
      Tap("buttonImage");
      Frames(1);
    }
    CloseAndErase();
  }
}

// The sensor limits show their unit beside the number, and the slider holds the range a child
// means: from nothing (0) up; a light limit cannot go below dark.
TEST_P(FlowPanelsTest, SensorLimitsShowTheirUnitAndStayInTheirRange) {
  Connect(Module::BitmaskForType(ModuleType::LedRgb, 0) | Module::BitmaskForType(ModuleType::Ultrasonic, 0) |
          Module::BitmaskForType(ModuleType::Lightsensor, 0));
  TwoStatesWithAnArrow();
  struct Case {
    const char* item;
    const char* unitKey;
    float max;
  };
  for (const Case& c : {Case{"Dock Light 0", "flow.unit.percent", 100}, Case{"Dock Distance 0", "flow.unit.cm", 200},
                        Case{"Dock Sound 0", "flow.unit.db", 100}}) {
    SCOPED_TRACE(c.item);
    std::shared_ptr<flow::FlowTriggerData> trigger = OpenTrigger(c.item);
    ASSERT_NE(trigger, nullptr);
    auto* threshold = engine::Scene::FindObjectOfType<flow::FlowThresholdSettings>();
    ASSERT_NE(threshold, nullptr);
    GameObject* unit = Find("Unit");
    ASSERT_NE(unit, nullptr) << "the unit is shown";
    EXPECT_EQ(unit->GetComponent<engine::Text>()->text(), Zukiworks::Localization::Vocabulary::Instance().Item(c.unitKey));
    GameObject* handle = Find("slider")->FindDeep("Handle");
    Drag(handle, {-2000, 0});
    Frames(2);
    EXPECT_EQ(trigger->value, 0) << "the far left is nothing, never below";
    EXPECT_EQ(threshold->valueText.Get()->text(), "0");
    EXPECT_EQ(threshold->graph.Get()->limit(), 0);
    if (std::string(c.item) == "Dock Light 0") {
      Drag(handle, {150, 0});
      Frames(2);
      Screenshot("flow-settings-light-limit");
    }
    Drag(handle, {4000, 0});
    Frames(2);
    EXPECT_EQ(trigger->value, c.max);
    CloseAndErase();
  }
}

// Two "or" triggers on one arrow sit side by side without covering each other, and a node
// dropped from the dock onto a trigger gets a state of its own beside the trigger, not under it.
TEST_P(FlowPanelsTest, OrTriggersSitApartAndANewNodeLandsBesideThem) {
  Connect(Module::BitmaskForType(ModuleType::LedRgb, 0));
  TwoStatesWithAnArrow();
  const flow::FlowTransition& arrow = *Program().arrows()[0];
  const Vector2 along = (Program().ArrowEnd(arrow) - Program().ArrowStart(arrow)).Normalized();
  DragFromDock("Triggers", "Dock Timer 0", ArrowMiddle());
  DragFromDock("Triggers", "Dock Timer 1", ArrowMiddle() + along * 60);
  Tap("Category Triggers");
  Seconds(1);
  ASSERT_EQ(arrow.triggers.size(), 2u);
  ASSERT_TRUE(arrow.orOperator) << "dropped along the arrow: or";
  GameObject* first = Find("Trigger Timer 0");
  GameObject* second = Find("Trigger Timer 1");
  ASSERT_TRUE(first && second);
  const float width = engine::RectOf(first)->rect().width * engine::RectOf(first)->lossyScale().x;
  EXPECT_GE(Vector2::Distance(CentreOf(first), CentreOf(second)), width - 0.5f) << "the two discs do not overlap";
  Screenshot("flow-or-triggers");

  const std::size_t states = Program().states().size();
  DragFromDock("Control", "Dock Wait 0", Program().TriggerAt(arrow, 0));
  Tap("Category Control");
  Seconds(0.5);
  ASSERT_EQ(Program().states().size(), states + 1);
  const flow::FlowAction* wait = NodeOf(flow::ActionKind::Wait);
  ASSERT_NE(wait, nullptr);
  for (int i = 0; i < 2; ++i)
    EXPECT_GE(Vector2::Distance(wait->state->position, Program().TriggerAt(arrow, i)), (flow::FlowProgram::kNodeSize + flow::kTriggerSize) / 2)
        << "trigger " << i << " stays in sight";
  Screenshot("flow-node-beside-triggers");
}

INSTANTIATE_TEST_SUITE_P(Styles, FlowPanelsTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The movement category holds the motors: its button shows the picture its motor item shows.
TEST_P(FlowPanelsTest, TheMovementButtonShowsTheMotorPicture) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0));
  ASSERT_NO_FATAL_FAILURE(NewProgramFromHub());
  GameObject* button = Find("Category Motion");
  ASSERT_NE(button, nullptr);
  Tap(button);
  Seconds(0.4);
  GameObject* motor = Find("Dock Motor 0");
  ASSERT_NE(motor, nullptr);
  const engine::SpritePtr shown = PictureOf(button);
  ASSERT_NE(shown, nullptr);
  bool same = false;
  for (engine::Image* image : motor->GetComponentsInChildren<engine::Image>(true)) same = same || image->sprite() == shown;
  EXPECT_TRUE(same) << "the motor item's picture on the button";
  Screenshot("flow-dock-movement");
}
