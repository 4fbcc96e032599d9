// The flow drawing laid out by physics: a big program settles without overlaps, the same start
// lays out the same way twice, and the drop decision, ids, pole and arrows follow their rules.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "flow/FlowProgram.h"

namespace {

using engine::Vector2;
using flow::ActionKind;
using flow::FlowActionData;
using flow::FlowProgram;

std::shared_ptr<FlowActionData> Action(ActionKind kind, int index = 0) {
  return std::make_shared<FlowActionData>(FlowActionData::Make(kind, index));
}

// 30 states of 7 actions each in a chain of arrows, placed at random (seeded) in a small field so
// that many start overlapping.
void BuildBig(FlowProgram& p, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> u(-600, 600);
  flow::FlowState* previous = nullptr;
  for (int s = 0; s < 30; ++s) {
    const Vector2 at{u(gen), u(gen)};
    flow::FlowState* state = p.AddState(at, s == 0);
    for (int a = 0; a < 7; ++a) {
      ASSERT_TRUE(p.AddAction(state, Action(ActionKind::PlaySound, a), at + Vector2{u(gen) * 0.05f, u(gen) * 0.05f}));
    }
    if (previous) {
      ASSERT_TRUE(p.Connect(previous, state));
    }
    previous = state;
  }
}

TEST(FlowLayout, ThirtyFullStatesSettleWithinTwoSecondsWithoutOverlaps) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    FlowProgram p;
    BuildBig(p, seed);
    const int steps = static_cast<int>(std::ceil(2.0 / p.world().StepSeconds()));
    for (int i = 0; i < steps; ++i) p.Step();
    EXPECT_LT(p.MaxSpeed(), 5.0f) << "seed " << seed;
    // A further second changes nothing visible: no creeping at rest.
    std::vector<Vector2> before;
    for (const auto& s : p.states()) before.push_back(s->position);
    for (int i = 0; i < 60; ++i) p.Step();
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_LT(Vector2::Distance(before[i], p.states()[i]->position), 3.0f) << "seed " << seed << " state " << i;
    for (const auto& a : p.states()) {
      // Every node inside its state's circle, up to the bulge between two of its eight rim points.
      const float inset = FlowProgram::kNodeSize / 2 * std::cos(3.14159265f / 8);
      for (const auto& n : a->actions)
        EXPECT_TRUE((flow::Circle{a->body.centre, a->body.radius - inset}).Contains(n->Local(), 1.0f))
            << "seed " << seed << " state " << a->id << " node at " << n->Local().x << "," << n->Local().y << " circle " << a->body.centre.x << "," << a->body.centre.y << " r " << a->body.radius;
      for (const auto& b : p.states()) {
        if (a.get() >= b.get()) continue;
        const float d = Vector2::Distance(a->position + a->body.centre, b->position + b->body.centre);
        EXPECT_GE(d, a->body.radius + b->body.radius - 2.0f) << "seed " << seed << ": states " << a->id << " and " << b->id;
      }
    }
  }
}

TEST(FlowLayout, TheSameStartLaysOutTheSameWay) {
  FlowProgram a, b;
  BuildBig(a, 9);
  BuildBig(b, 9);
  for (int i = 0; i < 90; ++i) a.Step(), b.Step();
  for (std::size_t s = 0; s < a.states().size(); ++s) {
    EXPECT_EQ(a.states()[s]->position.x, b.states()[s]->position.x);
    EXPECT_EQ(a.states()[s]->position.y, b.states()[s]->position.y);
    for (std::size_t n = 0; n < a.states()[s]->actions.size(); ++n)
      EXPECT_EQ(a.states()[s]->actions[n]->position.x, b.states()[s]->actions[n]->position.x);
  }
}

std::vector<Vector2> StatePositions(const FlowProgram& p) {
  std::vector<Vector2> out;
  for (const auto& s : p.states()) out.push_back(s->position);
  return out;
}

// Steps until the layout rests; false when it does not within `seconds`.
bool StepToRest(FlowProgram& p, double seconds = 6) {
  for (int i = 0; i < static_cast<int>(seconds * 60) && !p.resting(); ++i) p.Step();
  return p.resting();
}

// The layout comes to rest and then steps no more; where it rests is where it would stay (running
// it on for seconds moves nothing visibly); adding a far state wakes it, removing that state again
// lets everything settle back where it was; a trigger changes the drawing but leaves it resting.
TEST(FlowLayout, ComesToRestWakesOnChangesAndSettlesBackWhereItWas) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    FlowProgram p;
    BuildBig(p, seed);
    ASSERT_TRUE(StepToRest(p));
    const std::vector<Vector2> rested = StatePositions(p);
    const std::uint64_t revision = p.revision();
    for (int i = 0; i < 30; ++i) p.Step();
    EXPECT_EQ(p.Advance(1.0), 0);
    EXPECT_EQ(p.revision(), revision) << "no step runs at rest";
    EXPECT_EQ(StatePositions(p), rested);

    // At rest means settled: woken with nothing changed, three more seconds move nothing visibly.
    p.Wake();
    for (int i = 0; i < 180; ++i) p.Step();
    const std::vector<Vector2> onward = StatePositions(p);
    for (std::size_t i = 0; i < rested.size(); ++i) EXPECT_LT(Vector2::Distance(rested[i], onward[i]), 1.0f) << "state " << i;
    ASSERT_TRUE(StepToRest(p));

    flow::FlowState* far = p.AddState({5000, 5000});
    EXPECT_FALSE(p.resting());
    ASSERT_TRUE(p.AddAction(far, Action(ActionKind::Wait), {5000, 5000}));
    ASSERT_TRUE(StepToRest(p));
    p.RemoveState(far);
    EXPECT_FALSE(p.resting());
    ASSERT_TRUE(StepToRest(p));
    const std::vector<Vector2> back = StatePositions(p);
    for (std::size_t i = 0; i < rested.size(); ++i) EXPECT_LT(Vector2::Distance(rested[i], back[i]), 1.0f) << "state " << i;

    const std::uint64_t before = p.revision();
    p.PushTrigger(p.arrows().front().get(), std::make_shared<flow::FlowTriggerData>(flow::FlowTriggerData::Make(flow::TriggerKind::Timer, 0)));
    EXPECT_TRUE(p.resting());
    EXPECT_NE(p.revision(), before) << "the drawing shows the trigger";
  }
}

// Nodes dropped one after another near a state's centre, each while the state still settles from
// the one before, leave the state resting about where it was, whatever their number and however
// off-balance they pack round the pole: nothing in the layout pushes a state along on its own.
TEST(FlowLayout, AStateTakingNodesInQuickSuccessionRestsWhereItWas) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> finger(-20, 20);
  for (int count = 2; count <= FlowProgram::kMaxActions; ++count)
    for (bool start : {true, false})
      for (int gap : {5, 18, 44}) {  // steps between two drops
        SCOPED_TRACE(std::to_string(count) + " nodes, start " + std::to_string(start) + ", " + std::to_string(gap) + " steps apart");
        FlowProgram p;
        flow::FlowState* state = p.AddState({0, 0}, start);
        for (int i = 0; i < count; ++i) {
          const Vector2 at{finger(gen), finger(gen)};
          ASSERT_EQ(p.DropCandidate(at), state);
          ASSERT_TRUE(p.AddAction(state, Action(ActionKind::PlaySound, i), at));
          for (int k = 0; k < gap; ++k) p.Step();
        }
        EXPECT_TRUE(StepToRest(p, 4));
        EXPECT_LT(state->position.Magnitude(), FlowProgram::kNodeSize / 2);
        // At rest for good: woken, three more seconds move it nowhere.
        const Vector2 rested = state->position;
        p.Wake();
        for (int k = 0; k < 180; ++k) p.Step();
        EXPECT_LT(Vector2::Distance(state->position, rested), 3.0f);
      }
}

// Every change a child makes wakes a resting layout, and the moved part settles again.
TEST(FlowLayout, EachEditWakesTheRestingLayout) {
  struct Case {
    const char* what;
    std::function<void(FlowProgram&, flow::FlowState*, flow::FlowState*)> edit;
  };
  const Case cases[] = {
      {"a node moved", [](FlowProgram& p, flow::FlowState* a, flow::FlowState*) { p.MoveNode(a->actions[0].get(), a->position + Vector2{0, 120}); }},
      {"a state moved", [](FlowProgram& p, flow::FlowState* a, flow::FlowState*) { p.MoveState(a, a->position + Vector2{200, 0}); }},
      {"a node added", [](FlowProgram& p, flow::FlowState* a, flow::FlowState*) { p.AddAction(a, Action(ActionKind::Wait), a->position); }},
      {"a node removed", [](FlowProgram& p, flow::FlowState* a, flow::FlowState*) { p.RemoveAction(a->actions[0].get(), false); }},
      {"a state removed", [](FlowProgram& p, flow::FlowState*, flow::FlowState* b) { p.RemoveState(b); }},
      {"an arrow removed", [](FlowProgram& p, flow::FlowState*, flow::FlowState*) { p.RemoveArrow(p.arrows().front().get()); }},
      {"a node dragged", [](FlowProgram& p, flow::FlowState* a, flow::FlowState*) { p.SetDragged(a->actions[0].get(), true); }},
      {"the marker placed", [](FlowProgram& p, flow::FlowState* a, flow::FlowState*) { p.PlacePointer(a); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlowProgram p;
    flow::FlowState* a = p.AddState({0, 0});
    flow::FlowState* b = p.AddState({300, 0});
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(p.AddAction(a, Action(ActionKind::PlaySound, i), {static_cast<float>(i), 0}));
    ASSERT_TRUE(p.AddAction(b, Action(ActionKind::Led), {300, 0}));
    ASSERT_TRUE(p.Connect(a, b));
    ASSERT_TRUE(StepToRest(p));
    c.edit(p, a, b);
    EXPECT_FALSE(p.resting());
    EXPECT_GT(p.Advance(1.0 / 60), 0);
    if (a->actions.empty() || a->actions[0]->dragged) continue;
    ASSERT_TRUE(StepToRest(p));
    // Settled again: every node of the state inside its circle.
    for (const auto& n : a->actions) EXPECT_TRUE((flow::Circle{a->body.centre, a->body.radius}).Contains(n->Local(), 1.0f));
  }
}

TEST(FlowLayout, StatesTakeSevenDifferentActionsAndTheSmallestFreeId) {
  FlowProgram p;
  flow::FlowState* s = p.AddState({0, 0});
  EXPECT_EQ(s->id, 1);
  EXPECT_TRUE(p.AddAction(s, Action(ActionKind::Led, 0), {0, 0}));
  EXPECT_FALSE(p.AddAction(s, Action(ActionKind::Led, 0), {0, 0}));  // same kind on the same module
  EXPECT_TRUE(p.AddAction(s, Action(ActionKind::Led, 1), {0, 0}));
  EXPECT_TRUE(p.AddAction(s, Action(ActionKind::Blink, 0), {0, 0}));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(p.AddAction(s, Action(ActionKind::PlaySound, i), {0, 0}));
  EXPECT_EQ(s->ActionsCount(), 7);
  EXPECT_FALSE(p.AddAction(s, Action(ActionKind::PlaySound, 9), {0, 0}));  // an eighth

  // Pole: 5 → 4 actions gives the four-ring pole at once; 3 hides it.
  FlowProgram q;
  flow::FlowState* t = q.AddState({0, 0});
  for (int i = 0; i < 5; ++i) q.AddAction(t, Action(ActionKind::PlaySound, i), {0, 0});
  EXPECT_FLOAT_EQ(q.world().CircleRadius(t->pole), 49.091118f);
  q.RemoveAction(t->actions.back().get(), false);
  EXPECT_FLOAT_EQ(q.world().CircleRadius(t->pole), 28.994947f);
  EXPECT_TRUE(q.world().ColliderEnabled(t->pole));
  q.RemoveAction(t->actions.back().get(), false);
  EXPECT_FALSE(q.world().ColliderEnabled(t->pole));

  // Ids of removed states come back; removing a state takes its arrows and their triggers.
  flow::FlowState* two = p.AddState({500, 0});
  flow::FlowState* three = p.AddState({-500, 0});
  ASSERT_TRUE(p.Connect(s, two));
  ASSERT_TRUE(p.Connect(two, three));
  p.RemoveState(s);
  EXPECT_EQ(p.arrows().size(), 1u);
  EXPECT_EQ(p.AddState({0, 900})->id, 1);
}

TEST(FlowLayout, AloneANodeSitsOnItsCentreAndTheBodyHugsIt) {
  FlowProgram p;
  flow::FlowState* s = p.AddState({100, 50});
  p.AddAction(s, Action(ActionKind::Wait), {130, 70});
  p.Step();
  EXPECT_EQ(s->actions[0]->Local(), Vector2(0, 0));
  p.Step();
  EXPECT_NEAR(s->body.radius, 50, 0.5f);  // the node's rim, and the centre it contains
  EXPECT_NEAR(p.world().CircleRadius(s->ring), s->body.radius + 16, 0.5f);
}

TEST(FlowLayout, ADroppedNodeJoinsTheStateOfTheNodeItOverlaps) {
  FlowProgram p;
  flow::FlowState* a = p.AddState({0, 0});
  flow::FlowAction* led = p.AddAction(a, Action(ActionKind::Led), {0, 0});
  struct Case {
    Vector2 at;
    bool joins;
  };
  for (const Case& c : {Case{{99, 0}, true}, Case{{0, -60}, true}, Case{{130, 0}, false}, Case{{300, 300}, false}})
    EXPECT_EQ(p.DropCandidate(c.at) == a, c.joins) << c.at.x << "," << c.at.y;
  EXPECT_EQ(p.DropCandidate({300, 10}, led), nullptr);
  // Inside an empty state's circle: that state (the start state of a new program is empty).
  flow::FlowState* empty = p.AddState({600, 0}, true);
  EXPECT_EQ(p.DropCandidate({620, 30}), empty);
  // The candidate refuses a clash: the caller makes a new state instead.
  EXPECT_FALSE(FlowProgram::Accepts(*a, FlowActionData::Make(ActionKind::Led, 0)));
  EXPECT_TRUE(FlowProgram::Accepts(*a, FlowActionData::Make(ActionKind::Led, 1)));
}

TEST(FlowLayout, ArrowsRefuseTheStartStateDuplicatesAndLoopsAndTakeOrByDirection) {
  FlowProgram p;
  flow::FlowState* start = p.AddState({0, 0}, true);
  flow::FlowState* b = p.AddState({400, 0});
  EXPECT_FALSE(p.Connect(b, start));
  EXPECT_FALSE(p.Connect(b, b));
  flow::FlowTransition* ab = p.Connect(start, b);
  ASSERT_TRUE(ab);
  EXPECT_FALSE(p.Connect(start, b));
  EXPECT_FLOAT_EQ(p.Bend(*ab), flow::kBendSingle);

  const Vector2 mid = p.ArrowMiddle(*ab);
  EXPECT_EQ(p.NearestArrow(mid + Vector2{0, 150}), ab);
  EXPECT_EQ(p.NearestArrow(mid + Vector2{0, 250}), nullptr);
  auto timer = std::make_shared<flow::FlowTriggerData>(flow::FlowTriggerData::Make(flow::TriggerKind::Timer, 0));
  p.AddTrigger(ab, timer, mid + Vector2{0, 80});
  EXPECT_FALSE(ab->orOperator);  // one trigger: the operator stays
  p.AddTrigger(ab, std::make_shared<flow::FlowTriggerData>(*timer), mid + Vector2{60, 5});
  EXPECT_TRUE(ab->orOperator);  // along the arrow
  EXPECT_EQ(p.NearestArrow(mid), nullptr);  // full for a third
  EXPECT_EQ(p.NearestArrow(mid, ab), ab);   // but a trigger of its own stays near it
  p.RemoveTrigger(ab, ab->triggers.back().data.get());
  p.AddTrigger(ab, std::make_shared<flow::FlowTriggerData>(*timer), mid + Vector2{5, 60});
  EXPECT_FALSE(ab->orOperator);  // across it

  // Linked both ways: both bend strongly.
  flow::FlowState* c = p.AddState({0, 400});
  flow::FlowTransition* bc = p.Connect(b, c);
  flow::FlowTransition* cb = p.Connect(c, b);
  EXPECT_FLOAT_EQ(p.Bend(*bc), flow::kBendBoth);
  EXPECT_FLOAT_EQ(p.Bend(*cb), flow::kBendBoth);
}

}  // namespace

namespace {

// The optional marker: pulled onto its state, it carries its state while dragged, moves on to the
// nearest state with actions when its own loses the last one, and goes when there is none.
TEST(FlowPointer, FollowsItsStateMovesOnAndGoes) {
  FlowProgram p;
  flow::FlowState* a = p.AddState({0, 0});
  flow::FlowState* b = p.AddState({600, 0});
  flow::FlowState* c = p.AddState({-900, 0});
  flow::FlowAction* onA = p.AddAction(a, Action(ActionKind::PlaySound, 0), {0, 0});
  ASSERT_TRUE(p.AddAction(b, Action(ActionKind::PlaySound, 1), {600, 0}));
  ASSERT_TRUE(p.AddAction(c, Action(ActionKind::PlaySound, 2), {-900, 0}));
  flow::FlowPointer* marker = p.PlacePointer(a);
  ASSERT_NE(marker, nullptr);
  p.DragPointer({80, 60});  // not dragged: only the marker moves
  EXPECT_EQ(a->position, (Vector2{0, 0}));
  for (int i = 0; i < 120; ++i) p.Step();
  EXPECT_LT(Vector2::Distance(p.pointer()->position, a->position), 2.0f) << "pulled onto its state";

  p.SetPointerDragged(true);
  p.DragPointer({200, -100});
  EXPECT_EQ(a->position, (Vector2{200, -100})) << "a dragged marker carries its state";
  p.SetPointerDragged(false);

  p.RemoveAction(onA, true);
  ASSERT_NE(p.pointer(), nullptr);
  EXPECT_EQ(p.pointer()->state, b) << "the nearest state with actions";
  p.RemoveState(b);
  ASSERT_NE(p.pointer(), nullptr);
  EXPECT_EQ(p.pointer()->state, c);
  p.RemoveAction(c->actions[0].get(), false);
  EXPECT_EQ(p.pointer(), nullptr) << "no state with actions is left";
  for (int i = 0; i < 10; ++i) p.Step();
}

}  // namespace
