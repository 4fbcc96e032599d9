// The block tree: connectors, insertion, slots and their records, drop-downs of variable blocks.
#include <optional>

#include "blocks/ElementHelpers.h"
#include "blocks/elements/ScratchHelper.h"
#include "engine/ui/InputField.h"

namespace blocks_test {
namespace {

// Hanging `a` takes its whole stack along, and the block that was hanging there moves to that
// stack's end. With a-b built first and top-c second, hanging `a` under `top` gives top-a-b-c.
// Were `c` put straight under `a`, `b` would lose its place.
TEST_F(ElementTest, ConnectingAStackInsertsItInFrontOfTheHangingBlock) {
  auto* top = MakeBlock<ScratchEmptyBlock>("start");
  auto* a = MakeBlock<ScratchEmptyBlock>("a");
  auto* b = MakeBlock<ScratchEmptyBlock>("b");
  auto* c = MakeBlock<ScratchEmptyBlock>("c");
  Hang(a, b);
  Hang(top, c);
  Hang(top, a);
  EXPECT_EQ(BlockOf(top)->Next(), BlockOf(a));
  EXPECT_EQ(BlockOf(a)->Next(), BlockOf(b));
  EXPECT_EQ(BlockOf(b)->Next(), BlockOf(c));
  // `Last` hands back a connector, not a block: the free main connector at the end of the chain,
  // where a displaced stack can be hung.
  EXPECT_EQ(BlockOf(a)->Last(), BlockOf(c)->MainConnector());
  EXPECT_EQ(BlockOf(c)->ParentConnector(), BlockOf(b)->MainConnector());
}

TEST_F(ElementTest, DisconnectingKeepsTheBlockInPlaceAsATopLevelStack) {
  auto* top = MakeBlock<ScratchEmptyBlock>("start");
  auto* a = MakeBlock<ScratchEmptyBlock>("a");
  // Moves the connector off the origin, so a block that kept only its local position when
  // reparented would land elsewhere and fail the check of world positions below.
  BlockOf(top)->MainConnector()->transform().SetLocalPosition({10, -40, 0});
  Hang(top, a);
  engine::Vector3 before = a->transform().position();
  BlockOf(a)->Disconnect();
  EXPECT_EQ(BlockOf(top)->Next(), nullptr);
  EXPECT_EQ(a->gameObject()->parent(), content);
  EXPECT_EQ(a->transform().position(), before);
}

// Counts "ConnectorChanged" arriving at an ancestor.
class ChangeCounter : public engine::Component {
public:
  // One count per message name, so a test can tell a change in the stack from a change in a slot.
  int connector = 0, variable = 0;

protected:
  void DeclareMessages(engine::MessageTable& t) override {
    // Handlers are bound by message name, so these strings must match the ones the connectors
    // send. The slot message also carries the connector that changed, which the count ignores.
    t.On("ConnectorChanged", &ChangeCounter::OnConnector);
    t.On("VariableConnectorChanged", &ChangeCounter::OnVariable);
  }
  void OnConnector() { ++connector; }
  void OnVariable(ScratchVariableConnector&) { ++variable; }
};

TEST_F(ElementTest, ChangesTravelUpTheTree) {
  auto* counter = content->AddComponent<ChangeCounter>();
  auto* loop = MakeBlock<ScratchLoopBlock>("forever", 2);
  auto* inner = MakeBlock<ScratchSimpleBlock>("wait");
  // Index 1 is the loop's arm; left out, as in the `top` and `a` calls elsewhere, the helper uses
  // the main connector. Joining a stack reports at once, without a frame passing.
  Hang(loop, inner, 1);
  EXPECT_EQ(counter->connector, 1);
  auto* slot = NumberPart(inner, "time", 1);
  auto* sum = MakeReporter<ScratchOperatorVariable>("add", ScratchVariable::Number);
  slot->connector()->Connect(sum->GetComponent<ScratchVariable>());
  EXPECT_EQ(counter->variable, 0);  // refreshed at the end of the frame
  Frame();
  EXPECT_EQ(counter->variable, 1);
}

// A hold belongs to one block: a program being read into one stack leaves every other block
// telling the tree as before, and a hold outliving its block does nothing.
TEST_F(ElementTest, AHeldBlockChangesQuietlyAndOnlyItself) {
  // The counter sits on the common ancestor of both loops, so one number shows which of them still
  // reports.
  auto* counter = content->AddComponent<ChangeCounter>();
  auto* held = MakeBlock<ScratchLoopBlock>("forever", 2);
  auto* other = MakeBlock<ScratchLoopBlock>("forever", 2);
  {
    // The hold lasts until the closing brace of this scope. Its destructor lets the block go, so
    // the `Hang` after the brace is heard again.
    ScratchElement::Hold hold(*held->GetComponent<ScratchElement>());
    EXPECT_TRUE(ScratchElement::Held(*NumberPart(held, "times", 4)->gameObject())) << "a part asks its own block";
    EXPECT_FALSE(ScratchElement::Held(*NumberPart(other, "times", 4)->gameObject()));
    Hang(held, MakeBlock<ScratchSimpleBlock>("wait"), 1);
    EXPECT_EQ(counter->connector, 0) << "the holder sizes the arms itself";
    Hang(other, MakeBlock<ScratchSimpleBlock>("wait"), 1);
    EXPECT_EQ(counter->connector, 1) << "a block nobody holds still tells the tree";
  }
  // Only the count moving from 1 to 2 is expected: the change made under the hold is not sent
  // afterwards.
  Hang(held, MakeBlock<ScratchSimpleBlock>("wait"));
  EXPECT_EQ(counter->connector, 2) << "let go, the block tells the tree again";

  auto* gone = MakeBlock<ScratchSimpleBlock>("wait");
  // `optional` lets the hold be ended by hand, after its block has been destroyed and a frame has
  // passed. Nothing is asserted: the test passes if `reset` runs the destructor without touching
  // the dead block.
  std::optional<ScratchElement::Hold> late(std::in_place, *gone->GetComponent<ScratchElement>());
  engine::Destroy(gone->gameObject());
  Frame();
  late.reset();
}

TEST_F(ElementTest, PluggingAReporterIntoATextSlotHidesItsOwnText) {
  auto* owner = MakeBlock<ScratchSimpleBlock>("set string");
  engine::GameObject* o = Rect("value", owner->gameObject());
  o->AddComponent<ScratchVariableConnector>()->type = ScratchVariable::String;
  auto* slot = o->AddComponent<ScratchStringVariable>();
  engine::GameObject* ownText = Rect("text", o);
  ownText->AddComponent<engine::InputField>()->SetText("own");
  // The slot hides just the objects listed here while a reporter is plugged in. The slot object
  // itself has to stay active, since the reporter hangs in it.
  slot->hide.push_back(ownText->ref());
  EXPECT_EQ(slot->text(), "own");
  auto* reporter = MakeReporter<ScratchSimpleVariable>("to string", ScratchVariable::String);
  slot->connector()->Connect(reporter->GetComponent<ScratchVariable>());
  // Plugging and pulling out take visible effect once a frame has run, so both checks of
  // `activeSelf` wait for one.
  Frame();
  EXPECT_FALSE(ownText->activeSelf());
  EXPECT_EQ(slot->text(), "own");  // read from the hidden field too
  slot->connector()->Disconnect();
  Frame();
  EXPECT_TRUE(ownText->activeSelf());
  EXPECT_EQ(reporter->gameObject()->parent(), content);
}

TEST_F(ElementTest, ReporterMovesFromOneSlotToAnother) {
  auto* owner = MakeBlock<ScratchSimpleBlock>("drive");
  auto* first = NumberPart(owner, "distance", 1);
  auto* second = NumberPart(owner, "speed", 1);
  auto* reporter = MakeReporter<ScratchSimpleVariable>("variable n", ScratchVariable::Number)->GetComponent<ScratchVariable>();
  first->connector()->Connect(reporter);
  // No `Disconnect` comes first: connecting a plugged reporter elsewhere must empty the old slot
  // itself, or two slots would claim one reporter. The link is kept at both ends, so the slot's
  // `variable` and the reporter's `parent` have to agree.
  second->connector()->Connect(reporter);
  EXPECT_EQ(first->connector()->variable(), nullptr);
  EXPECT_EQ(second->connector()->variable(), reporter);
  EXPECT_EQ(reporter->parent(), second->connector());
}

TEST_F(ElementTest, SlotRecordsRoundTrip) {
  auto* owner = MakeBlock<ScratchSimpleBlock>("drive");
  auto* slot = NumberPart(owner, "distance", 2.5f);
  auto* reporter = MakeReporter<ScratchSimpleVariable>("variable n", ScratchVariable::Number);
  slot->connector()->Connect(reporter->GetComponent<ScratchVariable>());
  auto record = slot->CreateElementXml();
  // `record` owns the data and `xml` only looks into it, so `record` has to live until the copy
  // has been read.
  auto* xml = dynamic_cast<ScratchNumberVariable::Xml*>(record.get());
  ASSERT_NE(xml, nullptr);
  // The record holds both the slot's own number and the plugged reporter, the latter by its
  // object's id, so the 2.5 under the reporter survives saving.
  EXPECT_EQ(xml->value, 2.5f);
  EXPECT_EQ(xml->next, static_cast<int>(reporter->gameObject()->id()));

  // Starts at 0, so the 2.5 expected below can only come from the record.
  auto* copy = NumberPart(MakeBlock<ScratchSimpleBlock>("drive"), "distance", 0);
  xml->hide = true;
  // A record names its reporter by id alone, and this hook turns the id back into an object while
  // the slot is read. It captures locals by reference, so it is cleared straight after the read.
  session->savedBlockLookup = [&](int id) { return id == xml->next ? reporter->gameObject() : nullptr; };
  copy->ReadElementXml(*xml);
  session->savedBlockLookup = nullptr;
  EXPECT_EQ(copy->numpad()->Value(), 2.5f);
  EXPECT_EQ(copy->numpad()->labelText(), "");  // hidden until edited
  // The lookup returns the very reporter still plugged into the first slot, so reading the record
  // moves it here.
  EXPECT_EQ(copy->connector()->variable(), reporter->GetComponent<ScratchVariable>());
}

TEST_F(ElementTest, VariableBlockListsOnlyVariablesOfItsType) {
  auto* set = MakeBlock<ScratchVariableChoice>("set number");
  set->type = ScratchMachine::ValueType::Number;
  set->popdown = PopdownPart(set, "variable", 0, 1)->ref<ScratchPopdown>();
  ScratchMachine::VariableMap globals;
  globals.Set("a", 1.0f);
  globals.Set("flag", true);
  globals.Set("b", 2.0f);
  set->GlobalVariablesChanged(globals);
  // `flag` holds a boolean and is left out, so a position in the list is not a position in the
  // map.
  EXPECT_EQ(set->popdown->values(), (std::vector<std::string>{"a", "b"}));
  // Picks "b" at index 1. Once "a" is gone and "c" added, index 1 would be "c"; matching by name
  // moves the selection to index 0 instead.
  set->popdown->Select(1);
  globals.Remove("a");  // the selection is kept by name
  globals.Set("c", 3.0f);
  engine::BroadcastMessage(content, "GlobalVariablesChanged", engine::MessageArg(globals),
                           engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(set->popdown->values(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(set->popdown->text(), "b");
  globals.Remove("b");
  set->GlobalVariablesChanged(globals);
  // The chosen name no longer exists, so the choice falls back to the first entry left. With no
  // entries at all, the text is empty, as the last lines check.
  EXPECT_EQ(set->popdown->selected, 0);
  EXPECT_EQ(set->popdown->text(), "c");
  set->GlobalVariablesChanged(ScratchMachine::VariableMap{});
  EXPECT_TRUE(set->popdown->values().empty());
  EXPECT_EQ(set->popdown->text(), "");
}

TEST_F(ElementTest, BooleanLabelToggles) {
  ScratchBooleanLabel label;
  label.Toggle();
  EXPECT_EQ(label.label(), "true");
  label.Toggle();
  EXPECT_EQ(label.label(), "false");
}

TEST_F(ElementTest, FindNearestKeepsTheEarlierOfEqualDistancesAndSkipsTheDestroyed) {
  std::vector<engine::Ref<engine::Transform>> none;
  engine::GameObject* target = engine::GameObject::Create("target", content);
  // With no candidates the result is a null pointer and the largest float, so a test of the
  // distance against a limit fails without a separate null check.
  auto [nothing, far] = ScratchHelper::FindNearest(none, target->transform());
  EXPECT_EQ(nothing, nullptr);
  EXPECT_EQ(far, std::numeric_limits<float>::max());
  std::vector<engine::Ref<engine::Transform>> candidates;
  // Distances are 5, 5 and 1. The nearest is destroyed below, which leaves a tie that the first in
  // the list wins.
  for (float x : {5.0f, -5.0f, 1.0f}) {
    engine::GameObject* o = engine::GameObject::Create("c", content);
    o->transform().SetLocalPosition({x, 0, 0});
    candidates.push_back(engine::Ref<engine::Transform>(&o->transform()));
  }
  engine::Destroy(candidates[2]->gameObject());
  // After this frame the third reference is empty but still in the list, so the search has to step
  // over it.
  Frame();
  auto [nearest, distance] = ScratchHelper::FindNearest(candidates, target->transform());
  EXPECT_EQ(nearest, candidates[0].Get());
  EXPECT_EQ(distance, 5.0f);
}

}  // namespace
}  // namespace blocks_test
