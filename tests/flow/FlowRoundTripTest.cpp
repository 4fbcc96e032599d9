// Flow programs made at random through the program's own calls (every action and trigger kind,
// the text and picture nodes with what the child put in them, arrows into the start state and both ways between two states, "or" and
// "and" arrows, several triggers on one arrow), saved, read into a fresh program and saved again:
// both files are the same, the read program equals the made one element by element, and both
// compile into the same runtime.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <random>
#include <set>
#include <sstream>
#include <type_traits>

#include "FlowFileFixture.h"
#include "statemachine/runtime/StateMachine.h"
#include "support/RuntimeShape.h"

namespace {

using namespace flowtest;

// One generator feeds every draw, so a seed gives the same program again on the same standard
// library. Adding, removing or reordering a draw changes all values drawn after it for that seed.
struct Maker {
  std::mt19937 rng;
  explicit Maker(unsigned seed) : rng(seed) {}
  // Both ends are included: Int(0, 3) can give 0, 1, 2 or 3.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Coin() { return Int(0, 1) == 1; }
  // The steps a settings panel offers: halves and whole numbers.
  float Step(int lo, int hi) { return static_cast<float>(Int(lo * 2, hi * 2)) / 2; }
  // A grid of tens from -1000 to 1000 on each axis.
  Vector2 Place() { return {static_cast<float>(Int(-100, 100) * 10), static_cast<float>(Int(-100, 100) * 10)}; }

  std::shared_ptr<FlowActionData> Action(ActionKind kind) {
    auto d = std::make_shared<FlowActionData>(FlowActionData::Make(kind, kind == ActionKind::PlaySound ? Int(0, 9) : Int(0, 3)));
    // The fields are filled whatever the kind, so a node can hold values its kind does not use.
    // The test expects such leftover text to come back empty.
    d->time = Step(0, 30);
    d->brightness = static_cast<float>(Int(0, 100));
    d->random = Coin();
    // Halves, quarters and eighths are exact in a float, so rounding in the maker cannot cause a
    // difference.
    d->color = {Step(0, 1), Int(0, 4) / 4.0f, Int(0, 8) / 8.0f, 1};
    d->times = Int(0, 12);
    d->frequency = Int(0, 10);
    d->distance = Step(-150, 150);
    d->speed = static_cast<float>(Int(0, 100));
    d->reverse = Coin();
    d->angle = Step(-360, 360);
    // The angle brackets, ampersand and quotes are characters that XML has to escape; the other
    // half of the nodes gets an empty text.
    d->text = Coin() ? "Hallo <Welt> & \"du\"" : "";
    for (int f = 0; f < 3; ++f) d->animation->frames[static_cast<std::size_t>(Int(0, 4))]->values->Set(Int(0, 15), Int(0, 15), true);
    // The count is drawn once, before the first pixel. Draws may hit the same pixel, so 12 draws
    // can light fewer than 12.
    for (int c = Int(0, 12); c > 0; --c) d->picture.Set(Int(0, 7), Int(0, 7), true);
    return d;
  }
  std::shared_ptr<FlowTriggerData> Trigger(TriggerKind kind) {
    auto t = std::make_shared<FlowTriggerData>(FlowTriggerData::Make(kind, Int(0, 3)));
    t->times = Int(1, 5);
    t->type = static_cast<FlowTriggerData::ButtonType>(Int(-1, 1));
    t->above = Coin();
    // A timer gets whole hundreds from 0 to 10000, the other kinds halves from -99 to 100.
    t->value = kind == TriggerKind::Timer ? static_cast<float>(Int(0, 100) * 100) : Step(-99, 100);
    t->motion = Coin();
    t->condition = static_cast<FlowTriggerData::Tilt>(Int(0, 2));
    t->random = Coin();
    t->hours = Int(0, 23);
    t->minutes = Int(0, 59);
    return t;
  }
};

// Every kind reaches the file, those that send nothing (text and picture) with their content.
std::vector<ActionKind> SavedKinds() {
  // Relies on the kinds being numbered from 0 up to the count without gaps.
  std::vector<ActionKind> out;
  for (int k = 0; k < flow::kActionKindCount; ++k) out.push_back(static_cast<ActionKind>(k));
  return out;
}

// Fills an empty program and adds the kinds it really used to the two sets. It returns void
// because the ASSERT macros leave the function with a plain return; the caller has to check for a
// fatal failure itself.
void Make(FlowProgram& p, unsigned seed, std::set<int>& actionKinds, std::set<int>& triggerKinds) {
  Maker m(seed);
  const std::vector<ActionKind> kinds = SavedKinds();
  // At least three states, because the fixed arrows below use indexes 1 and 2 and need a last
  // state that is not the start.
  const int states = m.Int(3, 7);
  std::vector<flow::FlowState*> made;
  for (int i = 0; i < states; ++i) made.push_back(p.AddState(m.Place(), i == 0));
  for (int i = 0; i < states; ++i) {
    const int actions = m.Int(i == 0 ? 1 : 0, 6);
    // The first action of state i takes kind (seed + i) modulo the number of kinds: with seed 1,
    // states 0, 1 and 2 begin at 1, 2 and 3 before the modulo. Later actions draw their kind.
    for (int a = 0; a < actions; ++a) {
      // Every kind in turn across the seeds, the rest at random.
      const ActionKind kind = a == 0 ? kinds[(seed + static_cast<unsigned>(i)) % kinds.size()] : kinds[static_cast<std::size_t>(m.Int(0, static_cast<int>(kinds.size()) - 1))];
      auto data = m.Action(kind);
      // A refused action is dropped and its kind not counted, so a state can hold fewer actions
      // than were drawn, even none.
      if (!FlowProgram::Accepts(*made[static_cast<std::size_t>(i)], *data)) continue;
      ASSERT_TRUE(p.AddAction(made[static_cast<std::size_t>(i)], data, made[static_cast<std::size_t>(i)]->position + Vector2{static_cast<float>(m.Int(-60, 60)), static_cast<float>(m.Int(-60, 60))}));
      actionKinds.insert(static_cast<int>(kind));
    }
  }
  // A loop back into the start state, both ways between two states, and some more at random.
  std::vector<flow::FlowTransition*> arrows{p.AddArrow(made.back(), made[0]), p.AddArrow(made[1], made[2]), p.AddArrow(made[2], made[1])};
  const int more = m.Int(0, 2 * states);
  for (int a = 0; a < more; ++a) {
    const int from = m.Int(0, states - 1), to = m.Int(0, states - 1);
    // A draw with both ends on one state is skipped; the same pair may come up repeatedly.
    if (from != to) arrows.push_back(p.AddArrow(made[static_cast<std::size_t>(from)], made[static_cast<std::size_t>(to)]));
  }
  // Counts the triggers over all arrows, so the first trigger's kind moves on from arrow to arrow.
  // With seed 1 and two triggers on the first arrow, that arrow starts at 1 + 0 = 1 and the next
  // one at 1 + 2 = 3, each modulo the number of kinds.
  int n = 0;
  for (flow::FlowTransition* a : arrows) {
    ASSERT_NE(a, nullptr);
    a->orOperator = m.Coin();
    const int triggers = m.Int(0, 3);
    for (int t = 0; t < triggers; ++t, ++n) {
      const auto kind = static_cast<TriggerKind>(t == 0 ? static_cast<int>((seed + static_cast<unsigned>(n)) % flow::kTriggerKindCount) : m.Int(0, flow::kTriggerKindCount - 1));
      p.PushTrigger(a, m.Trigger(kind));
      triggerKinds.insert(static_cast<int>(kind));
    }
  }
}

// Turns one action or trigger into its XML text, so that two of them compare by what they write.
template <class Data>
std::string Record(const Data& d) {
  pugi::xml_document doc;
  // The two Write calls take different arguments; the compile-time branch keeps the one that does
  // not fit Data from being instantiated.
  if constexpr (std::is_same_v<Data, FlowActionData>)
    d.Write(doc.append_child("action"), {});
  else
    d.Write(doc.append_child("trigger"));
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

// Compiles the program into a fresh machine and describes it with state indexes in place of ids,
// so two programs with different ids can still compare equal.
std::vector<std::string> Shape(const FlowProgram& p) {
  StateMachine::StateMachine machine;
  p.Build(machine);
  return testsupport::RuntimeShape(machine, [&](int id) {
    for (std::size_t i = 0; i < p.states().size(); ++i)
      if (p.states()[i]->id == id) return "state " + std::to_string(i);
    return "id " + std::to_string(id);
  });
}

// Pointers differ between the made and the loaded program, so arrow ends are compared by their
// place in the state list.
int IndexOf(const FlowProgram& p, const flow::FlowState* s) {
  for (std::size_t i = 0; i < p.states().size(); ++i)
    if (p.states()[i].get() == s) return static_cast<int>(i);
  return -1;
}

TEST(FlowRoundTrip, RandomProgramsComeBackAsTheyWereMade) {
  // Collected over all seeds, since a single program need not contain every kind.
  std::set<int> actionKinds, triggerKinds;
  for (unsigned seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    FlowProgram made;
    Make(made, seed, actionKinds, triggerKinds);
    // An ASSERT inside a helper ends only that helper; without this check the test would go on
    // with a half-made program.
    if (HasFatalFailure()) return;
    const std::string first = Saved(made, "Random");
    FlowProgram loaded;
    ExpectReadsBackWhole(first, "Random", loaded);
    if (HasFatalFailure()) return;

    // Fatal, because the loop below indexes both lists by the made program's size. Elements are
    // paired by index, so their order has to survive the file too.
    ASSERT_EQ(loaded.states().size(), made.states().size());
    for (std::size_t i = 0; i < made.states().size(); ++i) {
      const flow::FlowState& a = *made.states()[i];
      const flow::FlowState& b = *loaded.states()[i];
      EXPECT_EQ(b.position, a.position);
      EXPECT_EQ(b.start, a.start);
      ASSERT_EQ(b.actions.size(), a.actions.size());
      for (std::size_t k = 0; k < a.actions.size(); ++k) {
        EXPECT_EQ(b.actions[k]->data->kind, a.actions[k]->data->kind);
        EXPECT_EQ(b.actions[k]->Local(), a.actions[k]->Local());
        EXPECT_EQ(Record(*b.actions[k]->data), Record(*a.actions[k]->data));
        EXPECT_EQ(b.actions[k]->data->GetTime(), a.actions[k]->data->GetTime());
        // What the child wrote and painted, field by field (the record could hide a field it misses).
        EXPECT_EQ(b.actions[k]->data->text, a.actions[k]->data->kind == ActionKind::Text || a.actions[k]->data->kind == ActionKind::Notification
                                                ? a.actions[k]->data->text : std::string());
        if (a.actions[k]->data->kind == ActionKind::Matrix) {
          EXPECT_EQ(b.actions[k]->data->picture, a.actions[k]->data->picture);
          EXPECT_EQ(b.actions[k]->data->time, a.actions[k]->data->time);
        }
        if (a.actions[k]->data->kind == ActionKind::Text) {
          EXPECT_EQ(b.actions[k]->data->times, a.actions[k]->data->times);
        }
      }
    }
    ASSERT_EQ(loaded.arrows().size(), made.arrows().size());
    for (std::size_t i = 0; i < made.arrows().size(); ++i) {
      const flow::FlowTransition& a = *made.arrows()[i];
      const flow::FlowTransition& b = *loaded.arrows()[i];
      EXPECT_EQ(IndexOf(loaded, b.from), IndexOf(made, a.from));
      EXPECT_EQ(IndexOf(loaded, b.to), IndexOf(made, a.to));
      EXPECT_EQ(b.orOperator, a.orOperator);
      ASSERT_EQ(b.triggers.size(), a.triggers.size());
      for (std::size_t t = 0; t < a.triggers.size(); ++t) EXPECT_EQ(Record(*b.triggers[t].data), Record(*a.triggers[t].data));
    }
    EXPECT_EQ(Shape(loaded), Shape(made));
  }
  // Fails if some kind was never added to a program, which would leave it untested.
  EXPECT_EQ(actionKinds.size(), SavedKinds().size());
  EXPECT_EQ(static_cast<int>(triggerKinds.size()), flow::kTriggerKindCount);
}

}  // namespace
