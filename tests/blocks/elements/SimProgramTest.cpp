// Block programs built from editor components, run by the interpreter over the real robot link
// against the simulated robot (stepped).
#include <memory>

#include "blocks/SimFixture.h"
#include "engine/core/Text.h"
#include "link/MainThreadRunner.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "blocks/elements/BlockMessages.h"
#include "blocks/elements/Requirements.h"
#include "ui/flow/ColorInheritor.h"
#include "ui/flow/ColorParent.h"
#include "link/Module.h"
#include "sim/SimRobot.h"

namespace blocks_test {
namespace {

// Assembles small block programs from editor components, compiles them into runtime blocks and
// runs them frame by frame against a simulated robot, then checks the command codes in sent, the
// log and the state of the machine. The usual order is Connect, RecordSent where sent is checked,
// the Make and Part helpers, Hang to join the blocks, and then a run. Time passes by stepping
// frames, 64 to the second, so limits are written as multiples of 64. The ElementTest cases at the
// end exercise single components without connecting a robot.
struct Generation {
  int generation;
};

// The parameter is the robot generation passed to Connect, so one test body covers robots that
// confirm commands in different ways.
class SimProgramByGeneration : public SimProgramTest, public ::testing::WithParamInterface<int> {};

// start; drive motor 2 by 20 cm at speed 100; repeat 2 { turn body 90 at 50 }; wait 0.25 s.
TEST_P(SimProgramByGeneration, SequenceCompletesOnActionResponses) {
  Connect(GetParam());
  RecordSent();
  auto* start = MakeBlock<ScratchEmptyBlock>("start");
  auto* drive = MakeKind("drive");
  // Popdown indexes count from 0, so 1 selects motor 2.
  PopdownPart(drive, "index", 1);
  NumberPart(drive, "distance", 20);
  NumberPart(drive, "speed", 100);
  auto* repeat = MakeKind("repeat times", 2);
  NumberPart(repeat, "times", 2);
  auto* turn = MakeKind("turn body");
  NumberPart(turn, "angle", 90);
  NumberPart(turn, "speed", 50);
  auto* wait = MakeKind("wait");
  NumberPart(wait, "time", 0.25f);
  Hang(start, drive);
  Hang(drive, repeat);
  // Connector 1 of a loop takes its inner chain. The default connector, used for the wait on the
  // next line, takes the block that follows the loop.
  Hang(repeat, turn, 1);
  Hang(repeat, wait);

  // The limit of 640 frames, or 10 s, keeps a lost action response from hanging the test.
  RunUntilFinished(start, 64 * 10);
  EXPECT_EQ(finished, 1);
  // The drive gives A0 and the two passes of the loop give one A6 each; the wait runs on the
  // machine and sends nothing.
  EXPECT_EQ(sent, (std::vector<std::string>{"A0", "A6", "A6"}));
  EXPECT_EQ(Errors(), "");
  EXPECT_TRUE(log.Contains("Execution finished"));
}

// gtest expands the suite when the program starts, so the TEST_P below this line also runs for
// generations 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Generations, SimProgramByGeneration, ::testing::Values(1, 2, 3));

// A command without an id completes on its echo on later robots and on the 0.3 s time-out on
// first-generation ones.
TEST_P(SimProgramByGeneration, CommandWithoutIdCompletesOnEchoOrTimeOut) {
  Connect(GetParam());
  auto* start = MakeBlock<ScratchEmptyBlock>("start");
  auto* led = MakeBlock<ScratchSimpleBlock>("set led");
  // Nothing in this lambda calls Performed, so the block stays current until the wait set up by
  // AwaitCommandEcho ends. SetLed is given no block id, which leaves no action response to match.
  led->perform = [](ScratchMachine::Block& block, const ScratchMachine::InputMap&) {
    ZukiInterface::SetLed(0, 1, {255, 0, 0});
    block.AwaitCommandEcho(0x53, {0});
  };
  Hang(start, led);
  Start(start);
  int frames = 0;
  // The cap of 64 frames is 1 s, well past the 0.3 s time-out, so a block that never completes
  // fails the check below instead of looping on.
  while (machine_->Running() && frames < 64) {
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(machine_->Running());
  // 0.3 s is 19.2 frames, so 18 to 21 frames pass here. The bound of 8 frames for later robots is
  // 0.125 s, too short for the time-out to have ended the wait.
  if (GetParam() == 1)
    EXPECT_NEAR(frames, 0.3 * 64, 2);  // the time-out
  else
    EXPECT_LT(frames, 8);  // the echo
  // On generation 1 the time-out is the normal way to complete, so it must not be logged as a
  // failure either.
  EXPECT_FALSE(log.ContainsPrefix("Echo time-out"));
}

// Two machines share the global variables: one counts, the other waits until it is done.
TEST_F(SimProgramTest, GlobalVariablesAreSharedBetweenMachines) {
  Connect(3);
  auto* startA = MakeBlock<ScratchEmptyBlock>("start");
  auto* repeat = MakeKind("repeat times", 2);
  NumberPart(repeat, "times", 3);
  auto* change = MakeBlock<ScratchSimpleBlock>("change number");
  NumberPart(change, "value", 1);
  // PrepareInputs evaluates the input slots first and the work is done in prepared, where the
  // value of "value" can be read.
  change->perform = ScratchMachine::SimpleBlockImp::PrepareInputs();
  change->prepared = [](ScratchMachine::Block& block, const ScratchMachine::InputMap& in) {
    float old = ScratchMachine::ToNumber(block.Machine().GetVariable("n"));
    block.Machine().SetVariable("n", old + ScratchMachine::ToNumber(in.Get("value")->Value()));
    // Without Performed the machine would stay on this block and the loop would never reach its
    // next pass.
    block.Performed();
  };
  // Waiting for the servo's answer spreads the three passes over several frames, so the other
  // machine gets to poll n while it is still 1 or 2.
  auto* servo = MakeKind("turn");
  NumberPart(servo, "angle", 30);
  Hang(startA, repeat);
  Hang(repeat, change, 1);
  Hang(change, servo);

  auto* startB = MakeBlock<ScratchEmptyBlock>("start");
  auto* until = MakeKind("wait until");
  auto* equal = MakeReporter<ScratchOperatorVariable>("equal", ScratchVariable::Boolean);
  // The comparison is borrowed from the registered "equal" kind, so the test runs the real
  // evaluation rather than a copy.
  equal->evaluate = BlockKinds::Find("equal")->runtime.evaluate;
  auto* left = NumberPart(equal, "left", 0);
  NumberPart(equal, "right", 3);
  auto* n = MakeReporter<ScratchSimpleVariable>("variable n", ScratchVariable::Number);
  // This is a reference to the global by name, looked up at evaluation. A captured value would
  // stay at 0 and the wait would never end.
  n->value = ScratchMachine::SimpleValue::Global("n");
  // The connected reporter takes the place of the slot's literal 0.
  left->connector()->Connect(n->GetComponent<ScratchVariable>());
  BooleanPart(until, "condition", false)->connector()->Connect(equal->GetComponent<ScratchVariable>());
  auto* after = MakeKind("play sound");
  PopdownPart(after, "sound", 2);
  Hang(startB, until);
  Hang(until, after);

  // Set before either machine runs, so the first comparison is 0 against 3 and the second program
  // has to wait.
  interpreter().SetVariable("n", 0.0f);
  ScratchMachine::Machine a(interpreter()), b(interpreter());
  // Compile returns a builder that is called with the machine, so the two programs get separate
  // runtime blocks and share just the interpreter's variables.
  a.Run(startA->Compile()(a));
  b.Run(startB->Compile()(b));
  // Both machines are stepped by the same frames, and the loop goes on until both have ended or 5
  // s have passed.
  for (int i = 0; i < 64 * 5 && (a.Running() || b.Running()); ++i) Frames(1);
  EXPECT_FALSE(a.Running());
  EXPECT_FALSE(b.Running());
  EXPECT_EQ(ScratchMachine::ToNumber(interpreter().GetVariable("n")), 3.0f);
  EXPECT_EQ(Errors(), "");
}

// f(x): turn servo to x. The call passes 45; a deleted definition makes the call complete at once.
TEST_F(SimProgramTest, FunctionCallRunsItsDefinitionWithArguments) {
  Connect(3);
  RecordSent();
  auto* definition = MakeBlock<ScratchFunctionDefinitionBlock>("function definition f");
  // The call finds its definition by this name, so it must equal the name set on the call block
  // below.
  definition->_name = "f";
  auto* body = MakeKind("turn");
  auto* angle = NumberPart(body, "angle", 0);
  auto* x = MakeReporter<ScratchSimpleVariable>("local number x", ScratchVariable::Number);
  // Reads the argument named x of the running call; the slot added to the call block must carry
  // the same name.
  x->value = ScratchMachine::SimpleValue::Argument("x");
  angle->connector()->Connect(x->GetComponent<ScratchVariable>());
  Hang(definition, body);

  auto* start = MakeBlock<ScratchEmptyBlock>("start");
  auto* call = MakeBlock<ScratchFunctionBlock>("function call f");
  call->name = "f";
  NumberPart(call, "x", 45);
  Hang(start, call);
  int removed = 0;
  auto removal = session->functionRemoved().Subscribe([&](const std::string& name) {
    if (name == "f") ++removed;
  });

  RunUntilFinished(start, 64 * 2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(sent, (std::vector<std::string>{"A1"}));

  // One frame is stepped after Destroy before the removal is checked.
  engine::Destroy(definition->gameObject());
  Frames(1);
  EXPECT_EQ(removed, 1);
  RunUntilFinished(start, 10);
  EXPECT_EQ(finished, 1);
  // sent still holds the A1 of the first run, so a size of 1 shows that the second run sent
  // nothing.
  EXPECT_EQ(sent.size(), 1u);
}

// Deleting editor blocks while their program runs ends nothing badly: runtime objects hold
// handles, so the run goes on and the editor's indicator finds no block.
TEST_F(SimProgramTest, DeletingEditorBlocksDuringARunDoesNotCrash) {
  Connect(3);
  auto* start = MakeBlock<ScratchEmptyBlock>("start");
  auto* wait = MakeKind("wait");
  NumberPart(wait, "time", 0.5f);
  auto* drive = MakeKind("drive");
  NumberPart(drive, "distance", 5);
  NumberPart(drive, "speed", 100);
  Hang(start, wait);
  Hang(wait, drive);
  // Captured while the blocks still exist. It maps the source of a runtime block to a handle on
  // its editor object, and this local copy keeps the iterator found below valid after the
  // deletion.
  const ScratchProgram program = ScratchProgram::Capture(*content);
  Start(start);
  // Two of the 32 frames that the 0.5 s wait lasts, so the wait is still the current block.
  Frames(2);
  // The running block names the editor block it came from; the editor finds it, and its stack.
  const auto source = program.blocks.find(machine_->Current()->Source());
  // Must be an ASSERT, because the next lines dereference the iterator.
  ASSERT_NE(source, program.blocks.end());
  EXPECT_EQ(source->second.Get(), wait->gameObject());
  EXPECT_EQ(ScratchProgram::Outermost(source->second.Get()), start->gameObject());
  engine::Destroy(start->gameObject());
  Frames(1);
  // Just the start block was destroyed, yet the handle of the wait is empty too: the blocks hung
  // below go with their stack.
  EXPECT_EQ(source->second.Get(), nullptr);
  for (int i = 0; i < 64 * 3 && machine_->Running(); ++i) Frames(1);
  EXPECT_FALSE(machine_->Running());
}

// A forever loop has no end of its own, so the run can finish here just through Stop. The count of
// sent commands shows that no further drive starts afterwards.
TEST_F(SimProgramTest, StopInTheMiddleEndsTheRunQuietly) {
  Connect(3);
  RecordSent();
  auto* start = MakeBlock<ScratchEmptyBlock>("start");
  auto* forever = MakeKind("forever", 2);
  auto* drive = MakeKind("drive");
  NumberPart(drive, "distance", 50);
  NumberPart(drive, "speed", 100);
  Hang(start, forever);
  Hang(forever, drive, 1);
  Start(start);
  Frames(64);
  std::size_t before = sent.size();
  EXPECT_GE(before, 1u);
  // The machine is stopped before the robot, so no new drive can follow the stop command.
  machine_->Stop();
  ZukiInterface::SetRunCommand(0);
  // Three more seconds give a late response the chance to restart the loop, which would raise the
  // count.
  Frames(64 * 3);
  EXPECT_EQ(sent.size(), before + 1);  // only the stop
  EXPECT_FALSE(machine_->Running());
  EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace blocks_test

namespace blocks_test {
namespace {

// A workspace copy of "set motor" for motor 2: dimmed while the robot lacks that motor.
TEST_F(SimProgramTest, RequirementDimsAndUndimsOnConfigurationReports) {
  sim::SimRobot& robot = Connect(3);
  auto* block = MakeBlock<ScratchSimpleBlock>("set motor");
  ScratchPopdown* index = PopdownPart(block, "index", 1);
  auto* requirement = block->gameObject()->AddComponent<ScratchRequirement>();
  // The requirement keeps a handle instead of the raw pointer and tests it first, so it reads as
  // unmet once the popdown is gone.
  engine::Ref<ScratchPopdown> selected(index);
  requirement->requirement = [selected] {
    // The configuration is read at each call, so the same lambda gives a new answer after a new
    // report.
    return selected && Module::ModuleAvailable(ModuleType::Motor, selected->selected,
                                               static_cast<std::uint64_t>(ZukiInterface::configInt()));
  };
  engine::Color own{0.8f, 0.6f, 0.4f, 1.0f};
  auto* colour = block->gameObject()->AddComponent<ColorParent>();
  colour->SetColor(own);
  // The colour is watched on a child, which shows that dimming reaches the parts below the block
  // and not just the block itself.
  auto* part = Rect("label", block->gameObject())->AddComponent<ColorInheritor>();
  auto* dimmer = block->gameObject()->AddComponent<ScratchDimmer>();
  auto painted = [part] { return part->color(); };
  // Two events can change the answer, a new selection and a new configuration report, and both
  // have to call Dim again.
  index->onSelected = [dimmer](int) { dimmer->Dim(); };
  block->gameObject()->AddComponent<ScratchConfigurationDependent>()->SetOnConfigurationChanged([dimmer] { dimmer->Dim(); });
  EXPECT_EQ(painted(), own);  // the default robot carries motors 0 and 1

  // Leaves motor 0 alone. The report needs some frames to cross the link before the block can
  // react.
  robot.SetModules(Module::BitmaskForType(ModuleType::Motor, 0));
  Frames(4);
  EXPECT_FALSE(requirement->Satisfy());
  // Dimming halves red, green and blue and keeps alpha: 0.8, 0.6, 0.4 become 0.4, 0.3, 0.2.
  EXPECT_EQ(painted(), (engine::Color{0.4f, 0.3f, 0.2f, 1.0f}));
  // Selecting runs onSelected directly, so the colour is right without stepping a frame.
  index->Select(0);
  EXPECT_EQ(painted(), own);
  index->Select(1);
  // The mask replaces the whole set of modules, so motor 0 has to be named again.
  robot.SetModules(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1));
  Frames(4);
  EXPECT_EQ(painted(), own);
}

// wait until (button 1 pressed); play sound: the button is asked once a frame until it is pressed.
TEST_F(SimProgramTest, WaitUntilReadsTheSensorFromRobotReports) {
  sim::SimRobot& robot = Connect(3);
  RecordSent();
  auto* start = MakeBlock<ScratchEmptyBlock>("start");
  auto* until = MakeKind("wait until");
  auto* condition = BooleanPart(until, "condition", false);
  auto* button = MakeReporter<ScratchSensorVariable>("button", ScratchVariable::Boolean);
  button->source = BlockKinds::Find("button")->runtime.sensor;
  PopdownPart(button, "index", 0, 4);
  PopdownPart(button, "action", 1, 2);
  condition->connector()->Connect(button->GetComponent<ScratchVariable>());
  auto* sound = MakeKind("play sound");
  PopdownPart(sound, "sound", 3);
  Hang(start, until);
  Hang(until, sound);
  Start(start);
  Frames(10);
  EXPECT_TRUE(machine_->Running());
  // The bound is 3 and not 10 because an evaluation has to wait for the robot's answer before the
  // next one can begin.
  EXPECT_GE(std::count(sent.begin(), sent.end(), "85"), 3);  // one request per evaluation
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "A4"), 0);
  robot.PressButton(0);
  for (int i = 0; i < 64 * 3 && machine_->Running(); ++i) Frames(1);
  EXPECT_FALSE(machine_->Running());
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "A4"), 1);
  EXPECT_EQ(Errors(), "");
}

TEST_F(SimProgramTest, TurnBodyFollowsTheAccelerometerOfTheConfiguration) {
  sim::SimRobot& robot = Connect(3);
  engine::GameObject* gyro = nullptr;
  ScratchElement* turn = MakeKind("turn body", 1, [&](ScratchElement* block) {
    gyro = Rect("gyro", block->gameObject());
    // The callback adds the gyro element while MakeKind builds the block, and keeps the object for
    // the visibility checks.
    block->AddElement("gyro", gyro->AddComponent<ScratchElement>(), 0);
  });
  // The accelerometer a run uses: the configuration's when the program is built.
  const auto accelerometer = [&] {
    // A fresh machine and program are built per call and never run, so the result shows the
    // configuration at that moment. The int is returned by value because the block belongs to the
    // local machine.
    ScratchMachine::Machine m(interpreter());
    auto* block = static_cast<ScratchMachine::SimpleBlockImp*>(turn->GetComponent<ScratchMachine::IBlock>()->Compile()(m));
    const int* field = block->Map().Field<int>("accelerometer");
    // -99 marks a missing field and keeps it apart from -1, which means no accelerometer.
    return field ? *field : -99;
  };
  EXPECT_EQ(accelerometer(), -1);  // the default robot has none
  EXPECT_FALSE(gyro->activeSelf());
  Frames(1);  // started: follows reports from now on
  // Index 2 differs from both the default and a plain count of 1, so the check proves that the
  // index itself is passed on.
  robot.SetModules(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Accelerometer, 2));
  Frames(4);
  EXPECT_EQ(accelerometer(), 2);
  EXPECT_TRUE(gyro->activeSelf());
}

TEST_F(ElementTest, VariablesDependentRunsWithTheWorkspaceVariables) {
  ScratchMachine::VariableMap workspace;
  workspace.Set("n", 1.0f);
  session->workspaceVariables = [&workspace] { return &workspace; };
  auto* block = MakeBlock<ScratchEmptyBlock>("variable n");
  std::vector<std::size_t> seen;
  // The callback runs once as soon as it is set, which gives the 1 in seen.
  block->gameObject()->AddComponent<ScratchVariablesDependent>()->SetOnVariablesChanged(
      [&seen](const ScratchMachine::VariableMap& globals) { seen.push_back(globals.Size()); });
  workspace.Set("m", 2.0f);
  // Adding "m" above notified nobody; this broadcast from the content down to the block gives the
  // 2.
  engine::BroadcastMessage(content, BlockMessages::GlobalVariablesChanged, engine::MessageArg(workspace),
                           engine::SendMessageOptions::DontRequireReceiver);
  // The session belongs to the fixture and outlives the local map, so the pointer to it must be
  // dropped here.
  session->workspaceVariables = nullptr;
  EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
}

// With no requirement on the block, Dim counts it as usable and leaves the colour unhalved.
TEST_F(ElementTest, DimmerWithoutConditionOrRequirementShowsTheOwnColour) {
  auto* block = MakeBlock<ScratchEmptyBlock>("start");
  auto* inheritor = block->gameObject()->AddComponent<ColorInheritor>();
  inheritor->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  auto* dimmer = block->gameObject()->AddComponent<ScratchDimmer>();
  dimmer->Dim();
  EXPECT_EQ(inheritor->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST_F(ElementTest, RequirementsAnnounceStartAndDestroy) {
  int changes = 0;
  auto sub = session->requirementsChanged().Subscribe([&] { ++changes; });
  auto* block = MakeBlock<ScratchEmptyBlock>("drive");
  // The requirement is false throughout, so the two announcements come from the component's start
  // and destruction, not from a changed answer.
  block->gameObject()->AddComponent<ScratchRequirement>()->requirement = [] { return false; };
  Frame();
  EXPECT_EQ(changes, 1);
  engine::Destroy(block->gameObject());
  Frame();
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace blocks_test
