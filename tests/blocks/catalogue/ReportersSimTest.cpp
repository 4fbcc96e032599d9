// Reporters and variable statements of the catalogue, read over the real link from the
// simulated robot; and the module requirements palette and workspace copies test.
#include <string>

#include "blocks/SimFixture.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "engine/ui/InputField.h"

namespace blocks_test {
namespace {

// Each test connects a simulated robot, makes blocks with Make, sets their drop-downs and fields,
// and then either polls a reporter through Read or joins statements under a start block and runs
// them. Values cross the simulated link, so a change on the robot needs frames to pass before a
// block can show it. The factory of the shared content carries state between calls: its parent,
// its dock flag and its variable list shape the blocks made next.
class Reporters : public SimProgramTest {
protected:
  ScratchElement* Make(const std::string& kind) {
    ScratchFactory::Of(*content).parent = content;
    ScratchElement* block = ScratchFactory::Of(*content).Create(kind);
    EXPECT_NE(block, nullptr) << kind;
    return block;
  }
  // Prepares the reporter's runtime value and gives its value once ready (nothing otherwise).
  ScratchMachine::RuntimeValue Read(ScratchElement* reporter) {
    // The machine is made on the first read and kept, so later reads in a test, and a direct
    // Compile on machine_, work with the same runtime state.
    if (!machine_) NewMachine();
    ScratchMachine::Variable* v = reporter->GetComponent<ScratchMachine::IVariable>()->Compile()(*machine_);
    bool ready = false;
    v->Prepare([&] { ready = true; });
    // The callback may already have run inside Prepare, and then no frame is spent. The limit of
    // 32 frames ends the wait when no answer comes, so the test fails on the value instead of
    // hanging.
    for (int i = 0; i < 32 && !ready; ++i) Frames(1);
    return ready ? v->Value() : ScratchMachine::RuntimeValue{};
  }
  static void Select(ScratchElement* b, const char* id, int i) { b->GetElement<ScratchPopdown>(id)->Select(i); }
};

// Two ultrasonic modules and two accelerometers give the tests an index 1 to select beside index
// 0; the single line tracker sits at index 0.
sim::SimConfig Sensors(int generation) {
  sim::SimConfig config;
  config.generation = generation;
  config.modules = Module::BitmaskForType(ModuleType::Ultrasonic, 0) | Module::BitmaskForType(ModuleType::Ultrasonic, 1) |
                   Module::BitmaskForType(ModuleType::Linetracker, 0) |
                   Module::BitmaskForType(ModuleType::Accelerometer, 0) | Module::BitmaskForType(ModuleType::Accelerometer, 1);
  return config;
}

TEST_F(Reporters, SoundLevelReadsTheSelectedModule) {
  sim::SimRobot& robot = Connect(Sensors(2));
  // The two modules get different levels, so a result of 200 can come from index 1 but not from
  // index 0, which holds 17.
  robot.SetSoundLevel(0, 17);
  robot.SetSoundLevel(1, 200);
  ScratchElement* level = Make("sound level");
  Select(level, "index", 1);
  EXPECT_EQ(Read(level), ScratchMachine::RuntimeValue(200.0f));
  // The stored reading stays until the next preparation.
  robot.SetSoundLevel(1, 3);
  // Eight frames give the new level 3 time to travel, so the old value below is not just a late
  // report.
  Frames(8);
  // Value is taken without a Prepare, unlike in Read, and still gives 200.
  EXPECT_EQ(level->GetComponent<ScratchMachine::IVariable>()->Compile()(*machine_)->Value(),
            ScratchMachine::RuntimeValue(200.0f));
}

TEST_F(Reporters, LineTrackerSeesAnyOfItsThreeFlags) {
  sim::SimRobot& robot = Connect(Sensors(3));
  ScratchElement* line = Make("line tracker");
  struct Case {
    bool left, center, right;
    int action;
    bool reads;
  };
  // Action 1 reads true when at least one flag is set, and action 0 is its opposite: the center
  // flag alone gives true with action 1, the right flag alone gives false with action 0.
  for (const Case& c : {Case{false, false, false, 1, false}, Case{false, true, false, 1, true},
                        Case{true, true, true, 1, true}, Case{false, false, true, 0, false},
                        Case{false, false, false, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.left) + std::to_string(c.center) + std::to_string(c.right) + " action " +
                 std::to_string(c.action));
    robot.SetLine(0, c.left, c.center, c.right);
    Select(line, "action", c.action);
    EXPECT_EQ(Read(line), ScratchMachine::RuntimeValue(c.reads));
  }
}

TEST_F(Reporters, AccelerometersKeepToTheirModules) {
  sim::SimRobot& robot = Connect(Sensors(3));
  ScratchElement* first = Make("accelerometer");
  ScratchElement* second = Make("accelerometer");
  Select(second, "index", 1);
  Select(first, "action", 2);
  Select(second, "action", 2);
  // Both blocks wait for the same action, and the event goes to module 1 alone, so the module
  // index is what tells the two readings apart.
  robot.Accelerometer(1, 2);
  EXPECT_EQ(Read(first), ScratchMachine::RuntimeValue(false));
  EXPECT_EQ(Read(second), ScratchMachine::RuntimeValue(true));
}

TEST_F(Reporters, ToStringWritesWholeNumbersWithoutDecimals) {
  Connect(3);
  ScratchElement* text = Make("to string");
  // The first pair fixes the element type for the braced ones after it. Negative zero must lose
  // its sign as well as its decimals.
  for (auto [value, shown] : {std::pair{3.0f, "3"}, {2.5f, "2.5"}, {-0.0f, "0"}}) {
    text->GetElement<ScratchNumpad>("value")->SetValue(value);
    EXPECT_EQ(Read(text), ScratchMachine::RuntimeValue(std::string(shown)));
  }
}

// The statements change the variable picked in their drop-down; with none of their type they
// change nothing and the program goes on.
TEST_F(Reporters, VariableStatementsApplyTheirEffect) {
  Connect(3);
  ScratchMachine::VariableMap variables;
  variables.Set("n", 5.0f);
  variables.Set("s", std::string("a"));
  // This comes before the statements are made, because their drop-downs are filled from this list;
  // it holds a number and a string, so "set boolean" finds nothing to offer.
  ScratchFactory::Of(*content).globalVariables = &variables;
  ScratchElement* change = Make("change number");
  // Sign 1 subtracts, so n goes from 5 to 5 - 2 = 3.
  Select(change, "sign", 1);
  change->GetElement<ScratchNumpad>("value")->SetValue(2);
  ScratchElement* append = Make("append string");
  ScratchElement* flag = Make("set boolean");
  EXPECT_TRUE(flag->GetElement<ScratchPopdown>("variable")->values().empty());
  // The wait at the end keeps the program alive past the four frames, so Running would be false if
  // the statement without a variable had ended it.
  ScratchElement* wait = Make("wait");
  ScratchElement* start = Make("start");
  ScratchElement* chain[] = {start, change, append, flag, wait};
  for (int i = 0; i + 1 < 5; ++i) chain[i]->GetComponent<ScratchBlock>()->connectors[0]->Connect(chain[i + 1]->GetComponent<ScratchBlock>());
  // The list above serves the drop-downs; the running program works on the interpreter's own
  // values, which are set here before the start.
  for (const auto& [name, value] : variables) interpreter().SetVariable(name, value);
  Start(start);
  Frames(4);
  EXPECT_EQ(interpreter().GetVariable("n"), ScratchMachine::RuntimeValue(3.0f));
  EXPECT_EQ(interpreter().GetVariable("s"), ScratchMachine::RuntimeValue(std::string("atext")));
  EXPECT_TRUE(machine_->Running()) << "the statement without a variable completed";

  ScratchFactory::Of(*content).dock = true;
  EXPECT_EQ(Make("set number")->GetElement<ScratchPopdown>("variable")->values().size(), 1u) << "palette placeholder";
}

// A number variable holds what its keypad offers, -9999 to 9999, however its statement reaches
// past that: a product plugged into "set number", or "change number" stepping over either end.
TEST_F(Reporters, NumberVariablesStayWithinTheKeypadsRange) {
  Connect(3);
  struct Case {
    const char* what;
    float before;
    const char* kind;
    int sign;          // "change number": 0 "+", 1 "-"
    float value;       // the field's number, or both factors of a plugged product
    bool product;
    float after;
  };
  // 177 * 177 = 31329 ends at 9999, and 9990 + 20 = 10010 does too, while -9990 - 20 = -10010 ends
  // at -9999. Both factors lie within the keypad's range although their product does not.
  const Case cases[] = {
      {"a product past the top", 0, "set number", 0, 177, true, 9999},
      {"a product past the bottom", 0, "set number", 0, -177, true, -9999},
      {"the field's own top", 5, "set number", 0, 9999, false, 9999},
      {"a step over the top", 9990, "change number", 0, 20, false, 9999},
      {"a step under the bottom", -9990, "change number", 1, 20, false, -9999},
      {"a step within", 5, "change number", 1, 2, false, 3},
      {"a start value from a crafted file", 31329, "change number", 0, 1, false, 9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchMachine::VariableMap variables;
    variables.Set("n", c.before);
    ScratchFactory::Of(*content).globalVariables = &variables;
    ScratchElement* statement = Make(c.kind);
    if (std::string(c.kind) == "change number") Select(statement, "sign", c.sign);
    if (c.product) {
      ScratchElement* times = Make("multiply");
      times->GetElement<ScratchNumpad>("left")->SetValue(c.value);
      // The right factor is made positive so that the product keeps the sign of the left: -177 *
      // 177 = -31329.
      times->GetElement<ScratchNumpad>("right")->SetValue(c.value < 0 ? -c.value : c.value);
      // The same "value" slot takes a plugged reporter here and a typed number in the other
      // branch.
      statement->GetElement<ScratchVariableConnector>("value")->Connect(times->GetComponent<ScratchVariable>());
    } else {
      statement->GetElement<ScratchNumpad>("value")->SetValue(c.value);
    }
    ScratchElement* start = Make("start");
    start->GetComponent<ScratchBlock>()->connectors[0]->Connect(statement->GetComponent<ScratchBlock>());
    interpreter().SetVariable("n", c.before);
    Start(start);
    Frames(4);
    EXPECT_EQ(interpreter().GetVariable("n"), ScratchMachine::RuntimeValue(c.after));
    // Dropping the machine keeps one case's running program out of the next.
    machine_.reset();
  }
}

// Palette copies count the modules; workspace copies test the selected one and re-dim on a
// new selection and on a configuration report.
TEST_F(Reporters, RequirementsFollowTheRobot) {
  sim::SimConfig config;
  config.generation = 3;
  config.modules = Module::BitmaskForType(ModuleType::Motor, 0);
  sim::SimRobot& robot = Connect(config);
  ScratchFactory& factory = ScratchFactory::Of(*content);
  // The flag is set before Make, since it decides whether the new block follows the palette's rule
  // or the workspace's.
  factory.dock = true;
  EXPECT_TRUE(Make("set motor")->GetComponent<ScratchRequirement>()->Satisfy());
  EXPECT_FALSE(Make("drive all")->GetComponent<ScratchRequirement>()->Satisfy()) << "needs two motors";
  EXPECT_TRUE(Make("angle")->GetComponent<ScratchRequirement>()->Satisfy()) << "major 3";
  EXPECT_FALSE(Make("sound level")->GetComponent<ScratchRequirement>()->Satisfy()) << "major 3, no ultrasonic";
  factory.dock = false;
  ScratchElement* motor = Make("set motor");
  auto* requirement = motor->GetComponent<ScratchRequirement>();
  auto* dimmer = motor->GetComponent<ScratchDimmer>();
  const engine::Color full = factory.Colour(BlockColour::Motion);
  EXPECT_TRUE(requirement->Satisfy());
  // The robot has a motor at index 0 and none at 3. No frame runs before the checks, so the
  // dimming must follow the selection at once.
  Select(motor, "index", 3);
  EXPECT_FALSE(requirement->Satisfy());
  EXPECT_EQ(dimmer->shown(), engine::Color(full.r / 2, full.g / 2, full.b / 2, full.a));
  // Motor 0 stays in the mask and motor 3 joins it; the frames after this let the report arrive,
  // and the block regains its full colour without a new selection.
  robot.SetModules(config.modules | Module::BitmaskForType(ModuleType::Motor, 3));
  Frames(8);
  EXPECT_TRUE(requirement->Satisfy());
  EXPECT_EQ(dimmer->shown(), full);

  robot.SetVersion("2.5.9");
  Frames(8);
  EXPECT_FALSE(Make("angle")->GetComponent<ScratchRequirement>()->Satisfy()) << "major 2";
}

}  // namespace
}  // namespace blocks_test
