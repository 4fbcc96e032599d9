// The flow screen as a child uses it, from the hub's flow page with the simulated robot: a new
// program, nodes dragged from the dock, two states connected with a button trigger, a run that
// lights the states and sends the robot's commands, the layout settling, leaving saves, and the
// card reopens the program.
#include "flow/FlowScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "flow/FlowDock.h"
#include "flow/FlowProjectXml.h"
#include "flow/FlowSettings.h"
#include "flow/FlowWorkspace.h"
#include "flow/OrreryProject.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "flow/FlowAnimationSettings.h"
#include "flow/FlowSession.h"
#include "support/ScreenGeometry.h"
#include "support/TapTargets.h"
#include "ui/matrix/LedScreenCode.h"
#include "ui/widgets/ColorWheel.h"
#include "ui/widgets/WheelList.h"
#include "ui/workspace/WorkspaceScaler.h"
#include "FlowScreenFixture.h"
#include "support/WriteBlocker.h"
#include "ui/localization/Vocabulary.h"
#include "ui/notifications/SaveFailedBanner.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using flowtest::FlowScreenTest;

// The panels' own controls, each changed with the finger: the light's colour wheel, the message's
// text field, the clock's wheel lists and the animation painter with its frames and gallery; the
// values are saved with the program and the panels show them again after it is reopened from its
// card.
TEST_P(FlowScreenTest, PanelControlsWriteTheirNodesAndComeBackFromTheFile) {
  Connect(Module::BitmaskForType(ModuleType::LedRgb, 0) | Module::BitmaskForType(ModuleType::LedDisplay, 0));
  NewProgramFromHub();
  const Vector2 start = Program().StartState()->position;
  DragFromDock("Lights", "Dock Led 0", start);
  DragFromDock("Lights", "Dock Matrix16Anim 0", start + Vector2{-420, 0});
  DragFromDock("Control", "Dock Notification 0", start + Vector2{420, 0});
  Tap("Category Control");
  Seconds(1);
  ASSERT_EQ(Program().states().size(), 3u);

  // The wheel: a tap right of its centre picks a strong colour; the handle goes there.
  OpenPanel(flow::ActionKind::Led);
  auto* wheel = Find("ColourWheel")->GetComponent<ColorWheel>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->value(), engine::Color::White()) << "a new light is white";
  const engine::Rect r = engine::RectOf(wheel->gameObject())->rect();
  const float scale = engine::RectOf(wheel->gameObject())->lossyScale().x;
  TapAt(CentreOf(wheel->gameObject()) + Vector2{r.width * scale * 0.35f, 0});
  Frames(2);
  const engine::Color picked = NodeOf(flow::ActionKind::Led)->data->color;
  EXPECT_NE(picked, engine::Color::White());
  EXPECT_EQ(picked, wheel->value());
  Screenshot("flow-settings-light");
  ClosePanel();

  // The message: typed into its field.
  OpenPanel(flow::ActionKind::Notification);
  Tap("TextBox");
  Type("Hello robot");
  Frames(2);
  EXPECT_EQ(NodeOf(flow::ActionKind::Notification)->data->text, "Hello robot");
  ClosePanel();

  // The clock trigger on an arrow from the start state: its minutes list dragged by two rows.
  Tap("Connect");
  Drag(ScreenOf(start), ScreenOf(NodeOf(flow::ActionKind::Notification)->state->position), 10);
  Frames(2);
  Tap("Connect");
  ASSERT_EQ(Program().arrows().size(), 1u);
  DragFromDock("Triggers", "Dock Clock 0", Program().ArrowMiddle(*Program().arrows()[0]));
  Tap("Category Triggers");
  Seconds(0.5);
  ASSERT_EQ(Program().arrows()[0]->triggers.size(), 1u);
  const std::shared_ptr<flow::FlowTriggerData> clock = Program().arrows()[0]->triggers[0].data;
  TapAt(ScreenOf(Program().ArrowMiddle(*Program().arrows()[0])));
  Frames(3);
  ASSERT_NE(Find("minutesScroll"), nullptr);
  auto* minutes = Find("minutesScroll")->GetComponent<WheelList>();
  EXPECT_EQ(Find("hoursScroll")->GetComponent<WheelList>()->value(), clock->hours);
  Seconds(0.5);
  EXPECT_EQ(minutes->value(), clock->minutes);
  const int minutesBefore = clock->minutes;
  engine::RectTransform* rows = minutes->snap.Get()->scrollRect()->content.Get();
  const float row = rows->sizeDelta().y / 60 * rows->lossyScale().y;
  const Vector2 middle = CentreOf(minutes->gameObject());
  Press(middle);
  // Two rows towards the middle of the hour (a clock starts at the current time).
  const float by = minutesBefore < 30 ? -2 * row : 2 * row;
  for (int i = 1; i <= 8; ++i) MoveTo(middle + Vector2{0, by * static_cast<float>(i) / 8});
  Frames(20);  // held still, so the list does not fly on
  Release(middle + Vector2{0, by});
  Seconds(1);
  EXPECT_NE(clock->minutes, minutesBefore);
  EXPECT_EQ(clock->minutes, minutes->value());
  Screenshot("flow-settings-clock");
  ClosePanel();
  const int hours = clock->hours, minute = clock->minutes;

  // The animation: a pixel of frame 1, then frame 2 (the arrows wrap past 5); the gallery holds
  // the node's animation, and its thumbnail shows the first frame.
  OpenPanel(flow::ActionKind::Matrix16Anim);
  auto* settings = engine::Scene::FindObjectOfType<flow::FlowMatrix16AnimationSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(&settings->animations(), &flow::FlowSession::Of(Workspace())->animations()) << "the panels share the screen's gallery";
  ASSERT_EQ(settings->animations().size(), 1u) << "a new screen's gallery holds the node's animation alone";
  EXPECT_EQ(settings->animations()[0], NodeOf(flow::ActionKind::Matrix16Anim)->data->animation);
  Tap(settings->matrix.Get()->PixelImage(12, 3)->gameObject());
  Tap("NextFrame");
  EXPECT_EQ(settings->frameLabel.Get()->text(), "2/5");
  Tap(settings->matrix.Get()->PixelImage(4, 10)->gameObject());
  for (int i = 0; i < 4; ++i) Tap("NextFrame");
  EXPECT_EQ(settings->frameLabel.Get()->text(), "1/5") << "past frame 5 comes frame 1";
  Seconds(0.5);
  Screenshot("flow-settings-animation");
  Tap("PreviousFrame");
  EXPECT_EQ(settings->frameLabel.Get()->text(), "5/5");
  EXPECT_TRUE(settings->selector.Get()->Screen(0)->matrix().Get(12, 3)) << "the thumbnail shows the first frame";
  // A new animation from the add tile becomes the node's; deleting its thumbnail (long press, then
  // its cross) takes its gallery entry along and gives the node the painted one back.
  auto& gallery = settings->animations();
  Drag(CentreOf(Find("FrameLabel")), CentreOf(Find("FrameLabel")) + Vector2{0, 500}, 8);  // the strip into view
  Seconds(0.5);
  Tap("AddAnimation");
  Frames(2);
  ASSERT_EQ(gallery.size(), 2u);
  EXPECT_EQ(NodeOf(flow::ActionKind::Matrix16Anim)->data->animation, gallery[1]);
  EXPECT_FALSE(settings->matrix.Get()->matrix().Get(12, 3)) << "the painter shows the new, empty animation";
  Press(CentreOf(settings->selector.Get()->Screen(1)->gameObject()));
  Seconds(1.2);
  Release(CentreOf(settings->selector.Get()->Screen(1)->gameObject()));
  Seconds(0.3);
  ASSERT_NE(Find("DeleteAnimation"), nullptr);
  Tap(Find("DeleteAnimation"));
  Seconds(0.3);
  ASSERT_EQ(gallery.size(), 1u);
  EXPECT_EQ(NodeOf(flow::ActionKind::Matrix16Anim)->data->animation, gallery[0]);
  EXPECT_TRUE(gallery[0]->frames[0]->values->Get(12, 3));
  ClosePanel();
  {
    const auto& animation = *NodeOf(flow::ActionKind::Matrix16Anim)->data->animation;
    EXPECT_TRUE(animation.frames[0]->values->Get(12, 3));
    EXPECT_TRUE(animation.frames[1]->values->Get(4, 10));
    EXPECT_FALSE(animation.frames[1]->values->Get(12, 3));
  }

  // Saved, reopened from the card on a new screen (with a new, empty gallery): the panels show it all.
  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return Workspace() == nullptr; }, 3));
  Seconds(1);
  Tap(Find("Open"));
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }, 3));
  Frames(3);
  ASSERT_EQ(Program().states().size(), 3u);
  EXPECT_TRUE(flow::FlowSession::Of(Workspace())->animations().empty()) << "the new screen's gallery starts empty";
  OpenPanel(flow::ActionKind::Led);
  EXPECT_EQ(Find("ColourWheel")->GetComponent<ColorWheel>()->value(), picked);
  ClosePanel();
  OpenPanel(flow::ActionKind::Notification);
  EXPECT_EQ(Find("TextBox")->GetComponent<engine::InputField>()->text(), "Hello robot");
  ClosePanel();
  OpenPanel(flow::ActionKind::Matrix16Anim);
  settings = engine::Scene::FindObjectOfType<flow::FlowMatrix16AnimationSettings>();
  EXPECT_TRUE(settings->matrix.Get()->matrix().Get(12, 3)) << "the loaded drawing is shown, not replaced by an empty one";
  Tap("NextFrame");
  EXPECT_TRUE(settings->matrix.Get()->matrix().Get(4, 10));
  ClosePanel();
  ASSERT_EQ(Program().arrows().size(), 1u);
  TapAt(ScreenOf(Program().ArrowMiddle(*Program().arrows()[0])));
  Seconds(0.5);
  ASSERT_NE(Find("minutesScroll"), nullptr);
  EXPECT_EQ(Find("hoursScroll")->GetComponent<WheelList>()->value(), hours);
  EXPECT_EQ(Find("minutesScroll")->GetComponent<WheelList>()->value(), minute);
  ClosePanel();
}

// A text node's words and a picture node's pixels, put in with the finger and the keys, are saved
// with the program and come back in the nodes and their panels when the card reopens it.
TEST_P(FlowScreenTest, TextAndPictureNodesKeepTheirContentThroughSaveAndReopen) {
  Connect(Module::BitmaskForType(ModuleType::LedMatrix, 0) | Module::BitmaskForType(ModuleType::LedDisplay, 0));
  NewProgramFromHub();
  const Vector2 start = Program().StartState()->position;
  DragFromDock("Lights", "Dock Text 0", start);
  DragFromDock("Lights", "Dock Matrix 0", start + Vector2{420, 0});
  Tap("Category Lights");
  Seconds(1);
  ASSERT_TRUE(NodeOf(flow::ActionKind::Text) && NodeOf(flow::ActionKind::Matrix));

  OpenPanel(flow::ActionKind::Text);
  Tap("TextBox");
  Type("Hi Max");
  Frames(2);
  EXPECT_EQ(NodeOf(flow::ActionKind::Text)->data->text, "Hi Max");
  Screenshot("flow-settings-text");
  ClosePanel();

  // One stroke along row 2 from column 1 to 6 lights six pixels; a tap lights one more.
  OpenPanel(flow::ActionKind::Matrix);
  auto* painter = Find("Picture")->GetComponentInChildren<LedScreenCode>();
  ASSERT_NE(painter, nullptr);
  EXPECT_FALSE(painter->matrix().Any()) << "a new picture is dark";
  Drag(CentreOf(painter->PixelImage(2, 1)->gameObject()), CentreOf(painter->PixelImage(2, 6)->gameObject()), 10);
  Tap(painter->PixelImage(6, 3)->gameObject());
  Frames(2);
  BoolGrid drawn(8, 8);
  for (int c = 1; c <= 6; ++c) drawn.Set(2, c, true);
  drawn.Set(6, 3, true);
  EXPECT_EQ(NodeOf(flow::ActionKind::Matrix)->data->picture, drawn);
  Screenshot("flow-settings-picture");
  ClosePanel();

  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return Workspace() == nullptr; }, 3));
  Seconds(1);
  Tap(Find("Open"));
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }, 3));
  Frames(3);
  ASSERT_TRUE(NodeOf(flow::ActionKind::Text) && NodeOf(flow::ActionKind::Matrix)) << "both nodes come back";
  EXPECT_EQ(NodeOf(flow::ActionKind::Text)->data->text, "Hi Max");
  EXPECT_EQ(NodeOf(flow::ActionKind::Matrix)->data->picture, drawn);
  OpenPanel(flow::ActionKind::Text);
  EXPECT_EQ(Find("TextBox")->GetComponent<engine::InputField>()->text(), "Hi Max");
  ClosePanel();
  OpenPanel(flow::ActionKind::Matrix);
  EXPECT_EQ(Find("Picture")->GetComponentInChildren<LedScreenCode>()->matrix(), drawn) << "the panel shows the saved picture";
  Screenshot("flow-settings-picture-reopened");
  ClosePanel();
}

// A node without end (a turn, a servo) shows its endless mark beside its module number, never
// over it; a turn, which moves every drive motor, shows no number at all.
TEST_P(FlowScreenTest, EndlessMarksSitBesideTheNumberNotOverIt) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1) |
          Module::BitmaskForType(ModuleType::Servo, 0));
  NewProgramFromHub();
  const Vector2 start = Program().StartState()->position;
  DragFromDock("Motion", "Dock Turn 0", start);
  DragFromDock("Motion", "Dock Servo 0", start + Vector2{420, 0});
  Tap("Category Motion");
  Seconds(1);
  GameObject* turn = Find("Node Turn 0");
  GameObject* servo = Find("Node Servo 0");
  ASSERT_TRUE(turn && servo);
  EXPECT_EQ(turn->transform().Find("Number"), nullptr);
  EXPECT_TRUE(turn->transform().Find("Endless")->gameObject()->activeSelf());
  const auto number = testsupport::VisibleScreenRect(*servo->transform().Find("Number")->gameObject());
  const auto mark = testsupport::VisibleScreenRect(*servo->transform().Find("Endless")->gameObject());
  ASSERT_TRUE(number && mark);
  EXPECT_TRUE(mark->xMax() <= number->xMin() + 0.5f || mark->yMax() <= number->yMin() + 0.5f) << "the mark and the number do not overlap";
  Screenshot("flow-endless-nodes");
}

// Once the layout rests the screen's frames change nothing; a panel's change to a node still
// shows at once (the layout resting on), and dragging a node wakes the layout, which moves the
// drawing and rests again.
TEST_P(FlowScreenTest, AtRestNothingStepsAndAnEditStillShows) {
  Connect(Module::BitmaskForType(ModuleType::LedRgb, 0));
  NewProgramFromHub();
  const Vector2 start = Program().StartState()->position;
  DragFromDock("Lights", "Dock Blink 0", start);
  DragFromDock("Lights", "Dock Led 0", start + Vector2{420, 0});
  Tap("Category Lights");
  ASSERT_TRUE(RunUntil([] { return Program().resting(); }, 6)) << "the layout comes to rest";
  const std::uint64_t revision = Program().revision();
  GameObject* blink = Find("Node Blink 0");
  GameObject* led = Find("Node Led 0");
  ASSERT_TRUE(blink && led);
  const engine::Vector3 ledShown = led->transform().position();
  Frames(30);
  EXPECT_EQ(Program().revision(), revision) << "nothing steps at rest";
  EXPECT_EQ(led->transform().position(), ledShown);

  EXPECT_FALSE(blink->transform().Find("Endless")->gameObject()->activeSelf());
  NodeOf(flow::ActionKind::Blink)->data->frequency = 0;  // what the panel writes for "no end"
  Frames(1);
  EXPECT_TRUE(blink->transform().Find("Endless")->gameObject()->activeSelf()) << "the change shows at rest";
  EXPECT_TRUE(Program().resting());

  flow::FlowAction* node = NodeOf(flow::ActionKind::Led);
  const Vector2 from = node->position;
  Drag(ScreenOf(from), ScreenOf(from + Vector2{0, 300}), 10);
  Frames(1);
  EXPECT_GT(Vector2::Distance(node->state->position, from), 200.0f);
  EXPECT_GT(engine::Vector3::Distance(led->transform().position(), ledShown), 1.0f) << "the drawing follows the drag";
  ASSERT_TRUE(RunUntil([] { return Program().resting(); }, 6)) << "and rests again";
  Screenshot("flow-at-rest");
}

// A node whose program goes while the finger drags it (a program opened over it): the drag ends
// there, logged, and the finger moves nothing of the new program.
TEST_P(FlowScreenTest, ANodeThatGoesDuringItsDragEndsTheDrag) {
  Open(flow::kScreenName);
  Frames(3);
  const Vector2 start = Program().StartState()->position;
  DragFromDock("Sounds", "Dock PlaySound 0", start + Vector2{420, 0});
  Tap("Category Sounds");
  Seconds(1.5);
  const flow::FlowAction* node = NodeOf(flow::ActionKind::PlaySound);
  ASSERT_NE(node, nullptr);
  const Vector2 at = ScreenOf(node->position);
  Press(at);
  MoveTo(at + Vector2{20, 0});
  MoveTo(at + Vector2{40, 0});  // the drag is under way
  engine::LogCapture log;
  Workspace()->Load(flow::FlowProjectXml{});
  ASSERT_TRUE(Program().states().empty());
  MoveTo(at + Vector2{80, 0});
  Release(at + Vector2{80, 0});
  Frames(2);
  EXPECT_TRUE(log.Contains("The element under the finger went during the gesture; the gesture ends"));
  EXPECT_TRUE(Program().states().empty()) << "the finger made nothing of the new program";
  Screenshot("flow-node-gone-during-drag");
}

// Zoom (the wheel and two fingers) and one-finger scrolling of the drawing leave node drags
// working: a node still lands under the finger, also while a second finger pinches. The eraser
// removes every element a swipe passes over.
TEST_P(FlowScreenTest, ZoomScrollKeepDragsAndASwipeErases) {
  Open(flow::kScreenName);
  Frames(3);
  const Vector2 start = Program().StartState()->position;
  DragFromDock("Sounds", "Dock PlaySound 0", start);
  DragFromDock("Sounds", "Dock PlaySound 1", start + Vector2{420, 0});
  DragFromDock("Sounds", "Dock PlaySound 2", start + Vector2{-420, 0});
  // Beside the start state: below it lies under the open drawer, which the drawing rises clear of.
  DragFromDock("Control", "Dock Wait 0", start + Vector2{210, 40});
  Tap("Category Control");
  Seconds(1.5);
  ASSERT_EQ(Program().states().size(), 4u);

  // The wheel over the drawing zooms out about the pointer.
  MoveTo(ScreenOf(start));
  for (int i = 0; i < 4; ++i) {
    engine::UiInput::MouseWheel({0, -1});
    Frames(1);
  }
  EXPECT_LT(View()->localScale().x, 0.75f);
  EXPECT_GE(View()->localScale().x, workspace::WorkspaceScaler::MaxScale);
  Frames(2);
  Screenshot("flow-zoomed");

  // One finger on the background moves the drawing, not the program.
  const Vector2 before = ScreenOf(start);
  const Vector2 startBefore = Program().StartState()->position;
  const Vector2 empty = ScreenOf(start + Vector2{-210, 120});
  ASSERT_TRUE(Program().StateAt(start + Vector2{-210, 120}) == nullptr);
  Drag(empty, empty + Vector2{60, 30}, 6);
  Frames(2);
  EXPECT_NEAR(ScreenOf(start).x - before.x, 60, 3);
  EXPECT_NEAR(ScreenOf(start).y - before.y, 30, 3);
  EXPECT_LT(Vector2::Distance(Program().StartState()->position, startBefore), 1.0f) << "scrolling moves the view only";

  // A drag of the Wait node onto the right-hand sound, zoomed: it joins that state.
  flow::FlowState* right = Program().StateAt(start + Vector2{420, 0});
  ASSERT_NE(right, nullptr);
  Drag(ScreenOf(NodeOf(flow::ActionKind::Wait)->position), ScreenOf(right->actions[0]->position + Vector2{40, 0}), 10);
  Seconds(1);
  EXPECT_EQ(Program().states().size(), 3u);
  EXPECT_EQ(NodeOf(flow::ActionKind::Wait)->state, right);

  // Two fingers: the first drags the Wait node, the second pinches meanwhile (zooming in), then
  // the first carries the node on to empty space: it lands where the first finger lets go.
  const float zoomed = View()->localScale().x;
  const Vector2 from = ScreenOf(NodeOf(flow::ActionKind::Wait)->position);
  Finger(1, 0, from);
  for (int i = 1; i <= 4; ++i) Finger(1, 1, from + Vector2{0, -12.0f * i});
  const Vector2 pinch = ScreenOf(start + Vector2{-250, 100});
  Finger(2, 0, pinch);
  for (int i = 1; i <= 4; ++i) Finger(2, 1, pinch + Vector2{-20.0f * i, 8.0f * i});
  Finger(2, 2, pinch + Vector2{-80, 32});
  const Vector2 drop = ScreenOf(start + Vector2{250, -180});
  const Vector2 held = from + Vector2{0, -48};
  for (int i = 1; i <= 4; ++i) Finger(1, 1, Vector2::Lerp(held, drop, i / 4.0f));
  Finger(1, 2, drop);
  Seconds(1);
  EXPECT_GT(View()->localScale().x, zoomed) << "the pinch zoomed in";
  flow::FlowAction* wait = NodeOf(flow::ActionKind::Wait);
  ASSERT_NE(wait, nullptr);
  EXPECT_NE(wait->state, right) << "the node left the state it was dragged from";
  EXPECT_EQ(wait->state->ActionsCount(), 1);
  EXPECT_EQ(Program().states().size(), 4u);
  EXPECT_LT(Vector2::Distance(ScreenOf(wait->position), drop), 60) << "it lies where the first finger let go";

  // The eraser: one swipe from the left sound to the Wait node deletes both; the rest stays.
  Tap("Eraser");
  ASSERT_EQ(Workspace()->session()->tool(), flow::FlowTool::Eraser);
  const Vector2 left = ScreenOf(Program().StateAt(start + Vector2{-420, 0})->position) + Vector2{-80, 0};
  const Vector2 end = ScreenOf(wait->position);
  Press(left);
  for (int i = 1; i <= 8; ++i) MoveTo(Vector2::Lerp(left, end, i / 8.0f));
  Release(end);
  Frames(2);
  EXPECT_EQ(Program().states().size(), 2u);
  EXPECT_EQ(NodeOf(flow::ActionKind::Wait), nullptr);
  EXPECT_NE(Program().StartState(), nullptr);
  EXPECT_NE(Program().StateAt(start + Vector2{420, 0}), nullptr);
}

TEST_P(FlowScreenTest, MakeRunSaveAndReopenAProgram) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::LedRgb, 0) |
          Module::BitmaskForType(ModuleType::Button, 0));
  NewProgramFromHub();
  ASSERT_EQ(Program().states().size(), 1u);
  flow::FlowState* start = Program().StartState();
  ASSERT_TRUE(start);

  // A sound into the start state, a light into a new state beside it, a motor into that one too.
  DragFromDock("Sounds", "Dock PlaySound 2", start->position);
  ASSERT_EQ(start->ActionsCount(), 1);
  DragFromDock("Lights", "Dock Led 0", start->position + Vector2{450, 0});
  ASSERT_EQ(Program().states().size(), 2u);
  flow::FlowState* second = Program().states()[1].get();
  DragFromDock("Motion", "Dock Motor 0", second->actions[0]->position + Vector2{30, 20});
  EXPECT_EQ(second->ActionsCount(), 2) << "dropped on the light, the motor joins its state";
  Seconds(2);
  EXPECT_LT(Program().MaxSpeed(), 5.0f) << "the layout settles";

  // Connect the two states, then hang a button trigger on the arrow.
  Tap("Connect");
  EXPECT_EQ(Workspace()->session()->tool(), flow::FlowTool::Connect);
  Drag(ScreenOf(start->position), ScreenOf(second->position), 10);
  Frames(2);
  ASSERT_EQ(Program().arrows().size(), 1u);
  Drag(ScreenOf(second->position), ScreenOf(start->position), 10);
  Frames(2);
  EXPECT_EQ(Program().arrows().size(), 1u) << "no arrow into the start state";
  Tap("Connect");
  EXPECT_NE(Workspace()->session()->tool(), flow::FlowTool::Connect);
  DragFromDock("Triggers", "Dock Button 0", Program().ArrowMiddle(*Program().arrows()[0]));
  ASSERT_EQ(Program().arrows()[0]->triggers.size(), 1u);
  Tap("Category Triggers");  // closes the dock
  Seconds(1);

  // Tapping the light opens its settings; a tap beside them closes them.
  Tap(Find("Node Led 0"));
  Frames(2);
  ASSERT_NE(Find("FlowSettings"), nullptr);
  Screenshot("flow-settings");
  Tap("Close");
  Frames(2);
  EXPECT_EQ(Find("FlowSettings"), nullptr);
  Tap(Find("Node Led 0"));
  Frames(2);
  TapAt(CentreOf(Find("Destroy")) * 0.05f);  // beside the window
  Frames(2);
  EXPECT_EQ(Find("FlowSettings"), nullptr);

  Screenshot("flow-program");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());

  // Run: the start state lights and plays its sound; the button takes the arrow.
  Tap("Play");
  Frames(4);
  ASSERT_TRUE(Workspace()->running());
  EXPECT_EQ(Workspace()->highlight().state, start->id);
  EXPECT_EQ(Received(0xA4), 1);
  EXPECT_EQ(Received(0xB1), 1);
  Screenshot("flow-running");
  Seconds(1.5);
  EXPECT_EQ(Workspace()->highlight().state, start->id) << "a trigger arrow waits for its trigger";
  robot()->PressButton(0);
  ASSERT_TRUE(RunUntil([&] { return Workspace()->highlight().state == second->id; }, 3));
  EXPECT_TRUE(RunUntil([&] { return Received(0xA2) == 1 && Received(0xA0) == 1; }, 2));
  // The light's second and the motor's drive end the program: the run stops by itself.
  ASSERT_TRUE(RunUntil([] { return !Workspace()->running(); }, 10));
  EXPECT_EQ(Workspace()->highlight().state, -1);

  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return Workspace() == nullptr; }, 3));
  EXPECT_EQ(handover::hubPage, handover::kFlowProjectsPage);
  auto saved = flow::OrreryProject::Load();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].states.size(), 2u);
  ASSERT_EQ(saved[0].transitions.size(), 1u);
  EXPECT_EQ(saved[0].transitions[0].triggers.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(saved[0].path + ".jpg")) << "the preview beside the program";
  Seconds(1);
  Screenshot("flow-hub");

  // The card opens the program again; leaving saves over the same file.
  GameObject* open = Find("Open");
  ASSERT_NE(open, nullptr);
  Tap(open);
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }, 3));
  Frames(2);
  EXPECT_EQ(Program().states().size(), 2u);
  EXPECT_EQ(Program().arrows().size(), 1u);
  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return Workspace() == nullptr; }, 3));
  EXPECT_EQ(flow::OrreryProject::Load().size(), 1u);
}

TEST_P(FlowScreenTest, AnUntouchedNewProgramIsNotSavedAndToolsStartOff) {
  Open(flow::kScreenName);
  Frames(2);
  Tap("Eraser");  // left on by an earlier visit
  ASSERT_EQ(Workspace()->session()->tool(), flow::FlowTool::Eraser);
  Open(flow::kScreenName);
  Frames(2);
  EXPECT_EQ(Workspace()->session()->tool(), flow::FlowTool::None);
  Tap("Back");
  Frames(3);
  EXPECT_TRUE(flow::OrreryProject::Load().empty());
}

// A category opens the dock in 0.2 s, its rows fading in as the area grows; the same button closes
// it the same way. While a node is dragged the open row shrinks into the trash bin.
TEST_P(FlowScreenTest, TheDockOpensClosesAndTurnsIntoTheBinInAFifthOfASecond) {
  Open(flow::kScreenName);
  Frames(3);
  Tap("Category Sounds");
  GameObject* area = Find("DockRows");
  ASSERT_NE(area, nullptr);
  auto* group = area->GetComponent<engine::CanvasGroup>();
  Frames(5);
  const float opening = engine::RectOf(area)->sizeDelta().y;
  EXPECT_GT(opening, 0);
  EXPECT_GT(group->alpha(), 0);
  EXPECT_LT(group->alpha(), 1);
  Seconds(0.25);
  const float open = engine::RectOf(area)->sizeDelta().y;
  EXPECT_GT(open, opening);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_NE(Find("Selector")->GetComponent<engine::Image>()->color().a, 0) << "the highlight shows on the open category";
  Screenshot("flow-dock-open");

  // A node dragged from the state: the bin grows in place of the row.
  DragFromDock("Sounds", "Dock PlaySound 0", Program().StartState()->position + Vector2{300, 0});
  Seconds(1);
  flow::FlowAction* node = NodeOf(flow::ActionKind::PlaySound);
  ASSERT_NE(node, nullptr);
  const Vector2 at = ScreenOf(node->position);
  Press(at);
  for (int i = 1; i <= 4; ++i) MoveTo(at + Vector2{0, 10.0f * i});
  GameObject* bin = Find("Trash");
  ASSERT_NE(bin, nullptr);
  EXPECT_LT(bin->transform().localScale().x, 1);
  Seconds(0.25);
  EXPECT_EQ(bin->transform().localScale().x, 1);
  EXPECT_EQ(Find("Row 0")->GetComponent<engine::CanvasGroup>()->alpha(), 0);
  Release(at + Vector2{0, 40});
  Seconds(0.25);
  EXPECT_EQ(Find("Trash"), nullptr);
  EXPECT_EQ(Find("Row 0")->GetComponent<engine::CanvasGroup>()->alpha(), 1);

  Tap("Category Sounds");
  Frames(5);
  EXPECT_LT(engine::RectOf(area)->sizeDelta().y, open);
  EXPECT_TRUE(area->activeSelf());
  Seconds(0.25);
  EXPECT_FALSE(area->activeSelf());
  EXPECT_EQ(Find("Selector")->GetComponent<engine::Image>()->color().a, 0) << "the highlight fades to clear";
}

// A new program that cannot be saved keeps the flow screen open with the program (it used to go
// back to the hub and lose it); the banner names the cause and nothing covers it.
TEST_P(FlowScreenTest, AFailedSaveKeepsTheProgramWithABannerNamingTheCause) {
  Open(flow::kScreenName);
  Frames(3);
  DragFromDock("Sounds", "Dock PlaySound 0", Program().StartState()->position + Vector2{420, 0});
  const std::size_t states = Program().states().size();
  ASSERT_EQ(states, 2u);
  for (engine::WriteFailure how : testsupport::kWriteFailures) {
    SCOPED_TRACE(testsupport::WriteFailureName(how));
    testsupport::WriteBlocker blocker(how, flow::OrreryProject::Folder());
    if (!blocker.active()) continue;
    Tap("Back");
    Frames(3);
    blocker.Lift();
    ASSERT_NE(Workspace(), nullptr) << "the screen stays open";
    EXPECT_EQ(Program().states().size(), states) << "nothing is lost";
    engine::GameObject* banner = Find("SaveFailed");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponentInChildren<engine::Text>()->text(),
              Zukiworks::Localization::Vocabulary::Instance().Item(ui::SaveFailedBanner::TextKey(how)));
    EXPECT_TRUE(testsupport::SaveBannerOnTop(*banner)) << "nothing covers the banner";
    if (how == engine::WriteFailure::NotAllowed) Screenshot("flow-save-failed-not-allowed");
  }
  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return Workspace() == nullptr; }, 3));
  EXPECT_EQ(flow::OrreryProject::Load().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Styles, FlowScreenTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlowTimerUnits, UnitsFollowTheStoredMilliseconds) {
  using flow::TimerUnit;
  struct Case {
    int ms;
    TimerUnit unit;
    int shown;
  };
  for (const Case& c : {Case{0, TimerUnit::Sec, 0}, Case{999, TimerUnit::Ms, 999}, Case{1000, TimerUnit::Sec, 1},
                        Case{1500, TimerUnit::Sec, 1}, Case{59999, TimerUnit::Sec, 59}, Case{60000, TimerUnit::Min, 1}}) {
    EXPECT_EQ(flow::TimerUnitFor(c.ms), c.unit) << c.ms;
    EXPECT_EQ(flow::TimerShown(c.ms, c.unit), c.shown) << c.ms;
  }
  EXPECT_EQ(flow::NextTimerUnit(TimerUnit::Min), TimerUnit::Ms);
  EXPECT_EQ(flow::TimerStored(2.5f, TimerUnit::Sec), 2500);
  EXPECT_EQ(flow::TimerStored(2, TimerUnit::Min), 120000);
  EXPECT_EQ(flow::TimerStored(-3, TimerUnit::Ms), 0);
  EXPECT_EQ(flow::ScaleOf(TimerUnit::Ms).max, 1000);
  EXPECT_EQ(flow::ScaleOf(TimerUnit::Ms).step, 50);
}

}  // namespace
