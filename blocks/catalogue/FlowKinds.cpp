// The start block and the flow kinds: loops, branches and waits.
#include "blocks/catalogue/KindHelpers.h"
#include "blocks/catalogue/KindSprites.h"

namespace blockkinds {
namespace {

// Shared by "if" and "if else": it points the runtime component's own field at the block's visible
// "condition" part.
void Condition(ScratchElement& e, engine::Ref<ScratchBooleanVariable>& field) {
  field = PartRef<ScratchBooleanVariable>(e, "condition");
}

using ScratchMachine::Block;
using ScratchMachine::InputMap;

// Waits "time" seconds of frame time; no time (or not a number) waits one frame.
void Wait(Block& block, const InputMap& in) {
  // The comparison below is false for negative numbers and for NaN alike: 1.5 waits 1.5 seconds,
  // -2 becomes 0.0.
  const double seconds = Number(in, "time");
  block.Timeout(seconds > 0 ? seconds : 0.0);
}

// "times" whole passes, counted when the loop is entered.
const ScratchMachine::LoopRule RepeatTimes{.passes = [](const InputMap& in) { return ScratchMachine::Whole(Number(in, "times"), 0, 1 << 30); }};
// The inputs are ignored, so the block needs no part to read from.
const ScratchMachine::LoopRule Forever{.passes = [](const InputMap&) { return ScratchMachine::LoopRule::Endless; }};
// Until "condition" holds, evaluated before every pass.
const ScratchMachine::LoopRule RepeatUntil{.again = [](const InputMap& in) { return !Flag(in, "condition"); }};

// Evaluates "condition" afresh once a frame until it holds or the program stops.
void WaitUntil(Block& block, const InputMap& in) {
  // The Running test ends the retries: without it, a condition that stays false would book another
  // frame after the program has stopped. The retry goes through Prepare because `in` holds the
  // values of this evaluation.
  if (Flag(in, "condition") || !block.Machine().Running()) return block.Performed();
  block.Machine().CallNextFrame(block, [&block] { block.Prepare(); });
}

}  // namespace

// A row gets its behaviour in one of two ways. The loops and waits name a generic runtime;
// "start", "if" and "if else" leave that empty and add their own component in the last function.
// The functions capture nothing, as they are stored as plain function pointers.
std::vector<BlockKindEntry> FlowKinds() {
  const auto F = BlockCategory::Flow;
  const auto K = BlockColour::Flow;
  return {
      {"start", BlockCategory::Start, BlockShape::Event, BlockColour::Event, {},
       [](ScratchBuilder& b) {
         b.Text(kit::Text::Key("blocks.when"));
         b.Image("", sprites::Start, 1);
         Label(b, "blocks.start");
       },
       {}, [](ScratchElement& e) {
         Add<ScratchEmptyBlock>(e);
         e.gameObject()->SetTag("Start");
       }},
      {"repeat times", F, BlockShape::Double, K, {},
       [](ScratchBuilder& b) {
         Title(b, "blocks.repeat");
         // RepeatTimes reads its count under this same part name, so the two must change together.
         b.Number("times", 5, 0, 9999, "blocks.pad.times");
         Label(b, "blocks.times");
       },
       {.loop = &RepeatTimes}},
      {"forever", F, BlockShape::Double, K, {}, [](ScratchBuilder& b) { Title(b, "blocks.forever"); },
       {.loop = &Forever}},
      {"if", F, BlockShape::Double, K, {},
       [](ScratchBuilder& b) {
         Title(b, "blocks.if");
         b.Boolean("condition");
         Label(b, "blocks.then");
       },
       {}, [](ScratchElement& e) { Condition(e, Add<ScratchIfElseBlock>(e)->condition); }},
      {"if else", F, BlockShape::Triple, K, {},
       [](ScratchBuilder& b) {
         Title(b, "blocks.if");
         b.Boolean("condition");
         Label(b, "blocks.then");
         // The Triple shape and this second line are what set the row apart from "if"; both add
         // the same ScratchIfElseBlock.
         b.NextLine();
         Label(b, "blocks.else");
       },
       {}, [](ScratchElement& e) { Condition(e, Add<ScratchIfElseBlock>(e)->condition); }},
      {"wait until", F, BlockShape::Single, K, {},
       [](ScratchBuilder& b) {
         Title(b, "blocks.wait_until");
         b.Boolean("condition");
       },
       {.run = WaitUntil}},
      {"repeat until", F, BlockShape::Double, K, {},
       [](ScratchBuilder& b) {
         Title(b, "blocks.repeat_until");
         // RepeatUntil negates this value, so a condition that already holds when the loop is
         // reached gives no pass at all.
         b.Boolean("condition");
       },
       {.loop = &RepeatUntil}},
      {"wait", F, BlockShape::Single, K, {},
       [](ScratchBuilder& b) {
         Title(b, "blocks.wait");
         b.Number("time", 1, 0, 9999, "blocks.pad.time", "blocks.unit.sec");
         Label(b, "blocks.seconds");
       },
       {.run = Wait}},
  };
}

}  // namespace blockkinds
