// Runtime values: slots, operators in float32, sensors prepared from robot reports, variables,
// the generic reporter, and the float-to-robot-integer rule.
#include "blocks/MachineHelpers.h"
#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "blocks/machine/RobotInteger.h"

namespace blocks_test {
namespace {

// Prepares `v` and returns its value; fails when it does not become ready at once.
RuntimeValue Evaluate(Variable* v) {
  // The callback refers to this local, so Evaluate suits only values that release inside Prepare.
  // Sensors that wait for a robot report are prepared directly in their tests.
  bool ready = false;
  v->Prepare([&ready] { ready = true; });
  EXPECT_TRUE(ready);
  return v->Value();
}

// A number slot with `reporter` plugged in.
Variable* Slot(Machine& m, Variable* reporter, float min, float max) {
  return m.Make<NumberSlotValue>(m, reporter, 0.0f, min, max);
}

// The catalogue's operator `kind` over two number operands.
Variable* Arith(Machine& m, float l, std::string_view kind, float r) {
  // Both operands are number slots under the names "left" and "right", which is how the operator
  // looks them up. The Boolean operators need Boolean slots and are built separately.
  return Operator(m, kind, {{"left", Number(m, l)}, {"right", Number(m, r)}});
}

TEST_F(MachineTest, NumberSlotHoldsReportersWithinItsLimits) {
  Machine m(interpreter);
  EXPECT_EQ(ToNumber(Evaluate(Slot(m, Arith(m, 200, "add", 50), 0, 100))), 100.0f);
  // Dividing by zero is not an error: 5 / 0 is float infinity, which the slot holds at its upper
  // limit of 9999, and -5 / 0 ends at the lower one.
  EXPECT_EQ(ToNumber(Evaluate(Slot(m, Arith(m, 5, "divide", 0), -9999, 9999))), 9999.0f);
  EXPECT_EQ(ToNumber(Evaluate(Slot(m, Arith(m, -5, "divide", 0), -9999, 9999))), -9999.0f);
  // NaN reads as 0, then held within the limits like any number.
  EXPECT_EQ(ToNumber(Evaluate(Slot(m, Arith(m, 0, "divide", 0), -10, 10))), 0.0f);
  // Zero lies outside 5 to 10, so the order matters: NaN first becomes 0 and is then raised to 5.
  EXPECT_EQ(ToNumber(Evaluate(Slot(m, Arith(m, 0, "divide", 0), 5, 10))), 5.0f);
  // The limits also apply to the slot's own number, with no reporter plugged in: 42 is held at 10.
  EXPECT_EQ(ToNumber(Evaluate(Number(m, 42, 0, 10))), 10.0f);
}

TEST_F(MachineTest, OperatorsComputeInFloat32) {
  Machine m(interpreter);
  struct Case { float l; const char* op; float r; float expected; };
  for (const Case& c : {Case{0.1f, "add", 0.2f, 0.1f + 0.2f}, Case{3, "subtract", 5, -2},
                        Case{1.5f, "multiply", 4, 6}, Case{1, "divide", 3, 1.0f / 3.0f}}) {
    SCOPED_TRACE(c.op);
    // The expected values are computed in float as well, so exact equality is meant here and no
    // tolerance is needed.
    EXPECT_EQ(ToNumber(Evaluate(Arith(m, c.l, c.op, c.r))), c.expected);
  }
  EXPECT_TRUE(ToBoolean(Evaluate(Arith(m, 2, "equal", 2))));
  EXPECT_TRUE(ToBoolean(Evaluate(Arith(m, 1, "less", 2))));
  EXPECT_FALSE(ToBoolean(Evaluate(Arith(m, 1, "greater", 2))));
  EXPECT_FALSE(ToBoolean(Evaluate(Operator(m, "and", {{"left", Boolean(m, true)}, {"right", Boolean(m, false)}}))));
  EXPECT_TRUE(ToBoolean(Evaluate(Operator(m, "or", {{"left", Boolean(m, true)}, {"right", Boolean(m, false)}}))));
  // "not" has a single operand, and it is the one named "right".
  EXPECT_TRUE(ToBoolean(Evaluate(Operator(m, "not", {{"right", Boolean(m, false)}}))));
}

TEST_F(MachineTest, RandomDrawsWholeNumbersBetweenItsOperands) {
  Machine m(interpreter);
  struct Case { float l, r; int lo, hi; };
  // The operands may come in either order, so 5 and 1 draw from 1 to 5. Fractional ends narrow to
  // the whole numbers between them, 1.5 to 3.5 giving 2 and 3. Between 2.2 and 2.8 there is none,
  // and the draws are the neighbours 2 and 3.
  for (const Case& c : {Case{5, 1, 1, 5}, Case{1.5f, 3.5f, 2, 3}, Case{2.2f, 2.8f, 2, 3}, Case{-2, -2, -2, -2}}) {
    SCOPED_TRACE(c.l);
    std::set<int> drawn;
    // With five even outcomes, the chance that 200 draws miss one given end is 0.8 to the power
    // 200, about 4e-20, so the checks on both ends are steady although the draws are random.
    for (int i = 0; i < 200; ++i) {
      float v = ToNumber(Evaluate(Arith(m, c.l, "random", c.r)));
      // This must be checked before the cast below, which would cut off a fraction and hide it.
      EXPECT_EQ(v, std::floor(v));
      drawn.insert(static_cast<int>(v));
    }
    // The set is ordered, so its first and last elements are the smallest and largest draws.
    // Equality shows that both ends are included and never passed.
    EXPECT_EQ(*drawn.begin(), c.lo);
    EXPECT_EQ(*drawn.rbegin(), c.hi);
  }
}

TEST_F(MachineTest, OperatorResultStaysFixedUntilPreparedAgain) {
  Machine m(interpreter);
  interpreter.SetVariable("x", 1.0f);
  Variable* sum =
      Operator(m, "add", {{"left", Slot(m, GlobalValue(m, "x"), -9999, 9999)}, {"right", Number(m, 1)}});
  EXPECT_EQ(ToNumber(Evaluate(sum)), 2.0f);
  interpreter.SetVariable("x", 5.0f);
  // Value returns what the last Prepare computed, so the change of x to 5 does not show until the
  // sum is prepared again and gives 5 + 1 = 6.
  EXPECT_EQ(ToNumber(sum->Value()), 2.0f);
  EXPECT_EQ(ToNumber(Evaluate(sum)), 6.0f);
}

TEST_F(MachineTest, TextSlotGivesItsReportersValueAsText) {
  Machine m(interpreter);
  EXPECT_EQ(ToText(Evaluate(m.Make<StringSlotValue>(m, nullptr, "own"))), "own");
  EXPECT_EQ(ToText(Evaluate(m.Make<StringSlotValue>(m, Arith(m, 2, "add", 3), "own"))), "5");
  // A quarter is exact in binary, so the text has no rounding digits.
  EXPECT_EQ(ToText(Evaluate(m.Make<StringSlotValue>(m, Arith(m, 1, "divide", 4), "own"))), "0.25");
  // A local argument read outside any call gives nothing: the slot keeps its own text.
  EXPECT_EQ(ToText(Evaluate(m.Make<StringSlotValue>(m, ArgumentValue(m, "a"), "own"))), "own");
}

TEST_F(MachineTest, NothingAndMissingVariablesReadAsZeroValues) {
  Machine m(interpreter);
  EXPECT_EQ(ToNumber(Evaluate(Slot(m, GlobalValue(m, "gone"), -10, 10))), 0.0f);
  // The slot's own value is true, yet the result is false: with a reporter plugged in, nothing
  // reads as false and does not fall back. A text slot differs, keeping its own text.
  EXPECT_FALSE(ToBoolean(Evaluate(m.Make<BooleanSlotValue>(m, GlobalValue(m, "gone"), true))));
  // Each evaluation that misses the variable logs its own line, one for the number slot and one
  // for the Boolean slot.
  EXPECT_EQ(log.Count("Unknown global variable: gone"), 2);
  // The missing argument reads as 0, which the lower limit then raises to 3.
  EXPECT_EQ(ToNumber(Evaluate(Slot(m, ArgumentValue(m, "a"), 3, 10))), 3.0f);
}

TEST_F(MachineTest, ToStringPreparesItsInputFirst) {
  Machine m(interpreter);
  InputMap inputs;
  inputs.Add("value", Slot(m, Arith(m, 2, "add", 3), -9999, 9999));
  // PrepareInputs readies the "value" input before the callback reads it, so the sum 2 + 3 is
  // already computed. The map is moved in, so its inputs must be added beforehand.
  auto* toString = m.Make<SimpleValue>(m, std::move(inputs), SimpleValue::PrepareInputs(),
                                       [](SimpleValue&, const InputMap& in) { return ToText(in.Get("value")->Value()); });
  EXPECT_EQ(ToText(Evaluate(toString)), "5");
}

TEST_F(MachineTest, SimpleValueWithoutCallbacksIsReadyAndGivesNothing) {
  Machine m(interpreter);
  // Without a prepare callback there is nothing to wait for, so the value is ready at once, and
  // without a value callback it reads as nothing.
  EXPECT_TRUE(IsNothing(Evaluate(m.Make<SimpleValue>(m, InputMap{}, nullptr, nullptr))));
}

TEST_F(MachineTest, SensorReleasesEachPreparationWithTheFirstReadingOfItsSensor) {
  Machine m(interpreter);
  // Both values watch the same sensor, so each report reaches them both. Only the one with a
  // pending preparation is released by it.
  auto* a = Sensor(m, "brightness", 1);
  auto* b = Sensor(m, "brightness", 1);
  int readyA = 0, readyB = 0;
  a->Prepare([&] { ++readyA; });
  robot.light.Raise(500, 0);  // another sensor
  EXPECT_EQ(readyA, 0);
  robot.light.Raise(600, 1);
  EXPECT_EQ(readyA, 1);
  b->Prepare([&] { ++readyB; });
  robot.light.Raise(700, 1);
  EXPECT_EQ(readyA, 1);  // released once only
  EXPECT_EQ(readyB, 1);
  EXPECT_EQ(ToNumber(a->Value()), 700.0f);  // later readings still refresh the value
  // One request goes out per Prepare, whatever the number of reports that follow.
  EXPECT_EQ(std::count(robot.sent.begin(), robot.sent.end(), "RequestLightLevel(1)"), 2);
}

TEST_F(MachineTest, ButtonAndMotionCompareWithTheAwaitedState) {
  Machine m(interpreter);
  auto* button = Sensor(m, "button", 2, 1);
  auto* motion = Sensor(m, "motion", 0, 0);
  auto* distance = Sensor(m, "distance", 3);
  // A null callback is allowed: the sensor sends its request and takes readings without telling
  // anyone.
  for (Variable* v : std::initializer_list<Variable*>{button, motion, distance}) v->Prepare(nullptr);
  // A report carries the state first and the sensor's index second. Button 2 awaits state 1 and
  // gets it, so it reads true; motion sensor 0 awaits 0 but gets 1, so it reads false.
  robot.button.Raise(1, 2);
  robot.motion.Raise(1, 0);
  robot.proximity.Raise(123456, 3);
  EXPECT_TRUE(ToBoolean(button->Value()));
  EXPECT_FALSE(ToBoolean(motion->Value()));
  EXPECT_EQ(ToNumber(distance->Value()), 123456.0f);
  robot.button.Raise(2, 2);
  EXPECT_FALSE(ToBoolean(button->Value()));
  EXPECT_EQ(robot.sent, (std::vector<std::string>{"RequestButton(2)", "RequestMotion(0)", "RequestUltrasonic(3)"}));
}

// Sound level, accelerometer and line tracker keep the block's reading across runs and hear their
// reports only from a request until the reading of their module that answers it.
TEST_F(MachineTest, KeptSensorsListenWhilePreparedAndKeepTheirReadingAcrossRuns) {
  struct Case {
    const char* kind;
    int awaited;
    std::function<void(int index, bool on)> report;  // a report of module `index`, its flag on or off
    std::function<std::size_t()> listeners;
    RuntimeValue on, off;
  };
  // The accelerometer row awaits 2 and sets its first two flags opposite to the third, so reading
  // the wrong flag would swap true and false.
  const Case cases[] = {
      {"sound level", 0, [&](int i, bool on) { robot.soundLevel.Raise(on ? 200 : 3, i); },
       [&] { return robot.soundLevel.SubscriberCount(); }, RuntimeValue(200.0f), RuntimeValue(3.0f)},
      {"accelerometer", 2, [&](int i, bool on) { robot.accelerometer.Raise(!on, !on, on, i); },
       [&] { return robot.accelerometer.SubscriberCount(); }, RuntimeValue(true), RuntimeValue(false)},
      {"line tracker", 1, [&](int i, bool on) { robot.linetracker.Raise(0, 0, 0, i, 0, on ? 1 : 0, 0); },
       [&] { return robot.linetracker.SubscriberCount(); }, RuntimeValue(true), RuntimeValue(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The reading is owned outside both machines, which is what lets the second run start from the
    // value the first one left.
    auto reading = std::make_shared<RuntimeValue>(BlockKinds::Find(c.kind)->runtime.sensor->initial);
    int ready = 0;
    {
      Machine first(interpreter);
      Variable* v = Sensor(first, c.kind, 1, c.awaited, reading);
      EXPECT_EQ(c.listeners(), 0u) << "built, not yet asked";
      v->Prepare([&] { ++ready; });
      EXPECT_EQ(c.listeners(), 1u);
      c.report(0, true);  // another module's
      EXPECT_EQ(ready, 0);
      c.report(1, true);
      EXPECT_EQ(ready, 1);
      EXPECT_EQ(c.listeners(), 0u) << "answered: it hears no more";
      c.report(1, false);
      EXPECT_EQ(v->Value(), c.on) << "a later report leaves the reading alone";
      // This request is left unanswered on purpose: the machine goes out of scope with it pending.
      // Its callback must not run, so `ready` stays at 1 until the next run brings it to 2.
      v->Prepare([&] { ++ready; });
      EXPECT_EQ(c.listeners(), 1u);
    }
    EXPECT_EQ(c.listeners(), 0u) << "a pending reading ends with its run";
    Machine next(interpreter);
    Variable* v = Sensor(next, c.kind, 1, c.awaited, reading);
    EXPECT_EQ(v->Value(), c.on) << "the next run starts from the kept reading";
    v->Prepare([&] { ++ready; });
    c.report(1, false);
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(*reading, c.off);
  }
}

TEST(RobotInteger, ConvertsOneWayEverywhere) {
  struct Case { float v; Conversion c; int lo, hi, expected; };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Rounded sends ties to the even neighbour (2.5 to 2, 3.5 to 4), while Whole cuts towards zero
  // (-2.9 to -2). NaN counts as 0 before the limits, so 3 to 7 gives 3. Infinities and 1e20 do not
  // fit an int, so the limits must apply before the conversion.
  for (const Case& c : {Case{2.5f, Conversion::Rounded, 0, 10, 2}, Case{3.5f, Conversion::Rounded, 0, 10, 4},
                        Case{-2.5f, Conversion::Rounded, -10, 10, -2}, Case{2.9f, Conversion::Whole, 0, 10, 2},
                        Case{-2.9f, Conversion::Whole, -10, 10, -2}, Case{nan, Conversion::Whole, -5, 5, 0}, Case{nan, Conversion::Rounded, 3, 7, 3},
                        Case{inf, Conversion::Rounded, 0, 65534, 65534}, Case{-inf, Conversion::Whole, -7, 7, -7},
                        Case{1e20f, Conversion::Whole, 0, 254, 254}}) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(RobotInteger(c.v, c.c, c.lo, c.hi), c.expected);
  }
}

TEST(RuntimeValue, ConvertsBetweenKinds) {
  EXPECT_EQ(ToText(RuntimeValue{3.0f}), "3");
  EXPECT_EQ(ToText(RuntimeValue{2.5f}), "2.5");
  EXPECT_EQ(ToText(RuntimeValue{true}), "true");
  EXPECT_EQ(ToText(RuntimeValue{}), "");
  EXPECT_EQ(ToNumber(RuntimeValue{std::string("2.5")}), 2.5f);
  // Text that is not a number reads as 0 rather than failing.
  EXPECT_EQ(ToNumber(RuntimeValue{std::string("abc")}), 0.0f);
  // A capital letter is accepted, although ToText itself writes "true" in lower case.
  EXPECT_TRUE(ToBoolean(RuntimeValue{std::string("True")}));
  EXPECT_FALSE(ToBoolean(RuntimeValue{0.0f}));
}

}  // namespace
}  // namespace blocks_test
