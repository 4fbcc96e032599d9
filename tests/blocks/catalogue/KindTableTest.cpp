// Every kind name the factory knows: the block it makes, with its parts, colour, limits,
// runtime component and module requirement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/ElementHelpers.h"
#include "blocks/catalogue/BlockKinds.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/elements/Requirements.h"
#include "blocks/machine/IBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "blocks/catalogue/CatalogueHelpers.h"
#include "ui/flow/ColorParent.h"

namespace blocks_test {
namespace {

// Which runtime component a finished block carries: Statement means an IBlock, Reporter an
// IVariable, and None neither of them.
enum class Runtime { Statement, Reporter, None };

// One row per kind. `parts` is compared letter by letter with the text of DescribeParts, so a
// changed default, limit, entry count or order of parts shows up here. M::None as `module` means
// that the block has no requirement at all.
struct KindCase {
  const char* name;
  BlockShape shape;
  BlockColour colour;
  const char* parts;
  Runtime runtime;
  ModuleType module;
};

using S = BlockShape;
using C = BlockColour;
using R = Runtime;
using M = ModuleType;

// Blocks are made from these rows by name, so their order is free. A new kind needs a row here,
// since the number of rows must equal the number of entries in BlockKinds.
const std::vector<KindCase>& Kinds() {
  // Reading a row: "index(6) speed=0[-100,100]" is a drop-down of six entries followed by a number
  // field that starts at 0 and runs from -100 to 100. The trailing "h" on the operators' fields
  // marks a number that shows blank although its value is 0.
  static const std::vector<KindCase> kinds{
      {"start", S::Event, C::Event, "", R::Statement, M::None},
      {"drive", S::Single, C::Motion, "index(6) distance=20[-9999,9999] speed=100[0,100]", R::Statement, M::Motor},
      {"drive all", S::Single, C::Motion, "distance=20[-9999,9999] speed=100[0,100]", R::Statement, M::Motor},
      {"turn body", S::Single, C::Motion, "angle=15[-360,360] speed=100[0,100] gyro", R::Statement, M::Motor},
      {"follow line", S::Single, C::Motion, "index(4) speed=0[0,100]", R::Statement, M::Linetracker},
      {"set motor", S::Single, C::Motion, "index(6) speed=0[-100,100]", R::Statement, M::Motor},
      {"set all motors", S::Single, C::Motion, "speed=0[-100,100]", R::Statement, M::Motor},
      {"turn", S::Single, C::Servo, "index(6) angle=15[-150,150]", R::Statement, M::Servo},
      {"angle", S::Single, C::Servo, "index(6) angle=15[-360,360]", R::Statement, M::Motor},
      {"shine", S::Single, C::Visuals, "index(8) red=0[0,255] green=0[0,255] blue=0[0,255] time=1[0,9999]", R::Statement, M::LedRgb},
      {"blink", S::Single, C::Visuals,
       "index(8) red=0[0,255] green=0[0,255] blue=0[0,255] frequency=1[0,10] times=1[0,9999]", R::Statement, M::LedRgb},
      {"show image", S::Single, C::Visuals, "index(8) matrix#8 time=1[0,9999]", R::Statement, M::LedMatrix},
      {"show image display", S::Single, C::Visuals, "index(4) display#16 time=1[0,9999]", R::Statement, M::LedDisplay},
      {"play animation display", S::Single, C::Visuals, "index(4) animation* times=1[0,9999] fps=1[0,9999] reverse~",
       R::Statement, M::LedDisplay},
      {"scroll text", S::Single, C::Visuals, "index(8) rotate text'0 speed=1[0,10] times=1[0,9999]", R::Statement, M::LedMatrix},
      {"scroll text display", S::Single, C::Visuals, "index(4) rotate text'160 step=25[25,1000]", R::Statement, M::LedDisplay},
      {"set led", S::Single, C::Visuals, "index(8) red=0[0,255] green=0[0,255] blue=0[0,255]", R::Statement, M::LedRgb},
      {"set image", S::Single, C::Visuals, "index(8) matrix#8", R::Statement, M::LedMatrix},
      {"set image display", S::Single, C::Visuals, "index(4) display#16", R::Statement, M::LedDisplay},
      {"play sound", S::Single, C::Sounds, "sound(10)", R::Statement, M::None},
      {"play tune", S::Single, C::Sounds, "tune(5) tempo(4)", R::Statement, M::None},
      {"play note", S::Single, C::Sounds, "frequency=0[0,1024]", R::Statement, M::None},
      {"set number", S::Single, C::Variables, "variable(1) value=0[-9999,9999]", R::Statement, M::None},
      {"change number", S::Single, C::Variables, "variable(1) sign(2) value=1[-9999,9999]", R::Statement, M::None},
      {"set boolean", S::Single, C::Variables, "variable(1) value~", R::Statement, M::None},
      {"set string", S::Single, C::Variables, "variable(1) value'0", R::Statement, M::None},
      {"append string", S::Single, C::Variables, "variable(1) value'0", R::Statement, M::None},
      {"repeat times", S::Double, C::Flow, "times=5[0,9999]", R::Statement, M::None},
      {"forever", S::Double, C::Flow, "", R::Statement, M::None},
      {"if", S::Double, C::Flow, "condition?", R::Statement, M::None},
      {"if else", S::Triple, C::Flow, "condition?", R::Statement, M::None},
      {"wait until", S::Single, C::Flow, "condition?", R::Statement, M::None},
      {"repeat until", S::Double, C::Flow, "condition?", R::Statement, M::None},
      {"wait", S::Single, C::Flow, "time=1[0,9999]", R::Statement, M::None},
      {"add", S::Number, C::Operators, "left=0[-9999,9999]h right=0[-9999,9999]h", R::Reporter, M::None},
      {"subtract", S::Number, C::Operators, "left=0[-9999,9999]h right=0[-9999,9999]h", R::Reporter, M::None},
      {"multiply", S::Number, C::Operators, "left=0[-9999,9999]h right=0[-9999,9999]h", R::Reporter, M::None},
      {"divide", S::Number, C::Operators, "left=0[-9999,9999]h right=0[-9999,9999]h", R::Reporter, M::None},
      {"random", S::Number, C::Operators, "left=0[-9999,9999]h right=0[-9999,9999]h", R::Reporter, M::None},
      {"greater", S::Boolean, C::Operators, "left=0[-9999,9999]h right=0[-9999,9999]h", R::Reporter, M::None},
      {"less", S::Boolean, C::Operators, "left=0[-9999,9999]h right=0[-9999,9999]h", R::Reporter, M::None},
      {"equal", S::Boolean, C::Operators, "left=0[-9999,9999]h right=0[-9999,9999]h", R::Reporter, M::None},
      {"and", S::Boolean, C::Operators, "left? right?", R::Reporter, M::None},
      {"or", S::Boolean, C::Operators, "left? right?", R::Reporter, M::None},
      {"not", S::Boolean, C::Operators, "right?", R::Reporter, M::None},
      {"to string", S::String, C::Operators, "value=0[-9999,9999]", R::Reporter, M::None},
      {"button", S::Boolean, C::Sensing, "index(4) action(2)", R::Reporter, M::Button},
      {"distance", S::Number, C::Sensing, "index(4)", R::Reporter, M::Ultrasonic},
      {"sound level", S::Number, C::Sensing, "index(4)", R::Reporter, M::Ultrasonic},
      {"brightness", S::Number, C::Sensing, "index(4)", R::Reporter, M::Lightsensor},
      {"motion", S::Boolean, C::Sensing, "index(4) action(2)", R::Reporter, M::Motion},
      {"accelerometer", S::Boolean, C::Sensing, "index(4) action(3)", R::Reporter, M::Accelerometer},
      {"line tracker", S::Boolean, C::Sensing, "index(4) action(2)", R::Reporter, M::Linetracker},
      {"button clicked", S::Boolean, C::Sensing, "index(4) times=0[0,9999]", R::None, M::Button},
      {"button hold", S::Boolean, C::Sensing, "index(4) time=0[0,9999]", R::None, M::Button},
  };
  return kinds;
}

// Each test gets a fresh fixture, so the `dock`, `parent` and table pointers that one test sets on
// the factory do not reach the next.
class KindTable : public ElementTest {
protected:
  // A factory of the test's own: these blocks lie on no screen.
  ScratchFactory factory;
};

// Works out the shape from the block's class, as the table would name it. Reporters are sorted out
// first, by their value type; one that is neither Number nor Boolean counts as String.
BlockShape ShapeOf(const ScratchElement& block) {
  if (auto* reporter = dynamic_cast<const ScratchVariable*>(&block))
    return reporter->type == ScratchVariable::Number    ? S::Number
           : reporter->type == ScratchVariable::Boolean ? S::Boolean
                                                        : S::String;
  // Asked before the loop, so that an if-else is Triple even where it would pass as a loop too.
  if (dynamic_cast<const ScratchIfElse*>(&block)) return S::Triple;
  if (dynamic_cast<const ScratchLoop*>(&block)) return S::Double;
  // The cast is unchecked: whatever is not a reporter must be a ScratchBlock by this point.
  // `startBlock` then tells an event from a plain statement.
  return static_cast<const ScratchBlock&>(block).startBlock ? S::Event : S::Single;
}

TEST_F(KindTable, EveryKindNameBuildsItsBlock) {
  // Stops the test when a kind was added or removed without its row, as the loop below sees just
  // the kinds in the table.
  ASSERT_EQ(BlockKinds::All().size(), Kinds().size());
  // Every kind is built twice, as a palette block and as a workspace block, because the two differ
  // in colour and in components.
  for (bool dock : {true, false}) {
    factory.dock = dock;
    for (const KindCase& k : Kinds()) {
      SCOPED_TRACE(std::string(k.name) + (dock ? " (palette)" : " (workspace)"));
      ScratchElement* block = factory.Create(k.name);
      // ASSERT, because everything below uses the block.
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(block->gameObject()->name(), k.name);
      EXPECT_EQ(ShapeOf(*block), k.shape);
      // A workspace copy starts dimmed while its requirement is not met.
      engine::Color colour = factory.Colour(k.colour);
      auto* requirement = block->GetComponent<ScratchRequirement>();
      // Halves the three colour channels and keeps alpha: (0.8, 0.4, 0.2, 1) is expected as (0.4,
      // 0.2, 0.1, 1). Palette blocks, and blocks without a requirement, keep the full family
      // colour.
      if (!dock && requirement && !requirement->Satisfy()) colour = {colour.r / 2, colour.g / 2, colour.b / 2, colour.a};
      EXPECT_EQ(block->GetComponent<ColorParent>()->color(), colour);
      EXPECT_EQ(DescribeParts(*block), k.parts);
      // Comparing two truth values checks both ways: a statement must have the component, and any
      // other kind must not.
      EXPECT_EQ(block->GetComponent<ScratchMachine::IBlock>() != nullptr, k.runtime == R::Statement);
      EXPECT_EQ(block->GetComponent<ScratchMachine::IVariable>() != nullptr, k.runtime == R::Reporter);
      const bool module = k.module != M::None;
      // The requirement itself is there in palette and workspace alike; the dimmer and the part
      // that depends on the configuration belong to workspace copies of kinds that need a module.
      EXPECT_EQ(requirement != nullptr, module);
      EXPECT_EQ(block->GetComponent<ScratchDimmer>() != nullptr, module && !dock);
      EXPECT_EQ(block->GetComponent<ScratchConfigurationDependent>() != nullptr, module && !dock);
      if (k.shape == S::Triple) {
        EXPECT_EQ(static_cast<int>(block->content.size()), 2) << "\"else\" has its own row";
      }
    }
  }
  EXPECT_EQ(factory.Create("start")->gameObject()->tag(), "Start");
}

// The block below a stack block hangs where the block is drawn to end, and an enclosing loop's
// arm reaches below it: for every shape, with empty and filled arms (the if-else's "else" row
// between its arms counts).
TEST_F(KindTable, EveryStackShapeEndsWhereItIsDrawn) {
  // The lowest edge of what the block itself draws (not its notch, nor the blocks it holds).
  const auto drawnBottom = [](ScratchBlock* block) {
    // The 0 is a placeholder until `any` is set. Taking the minimum against it from the start
    // would give 0 for a block whose edges all lie above 0.
    float bottom = 0;
    bool any = false;
    for (engine::Graphic* g : block->gameObject()->GetComponentsInChildren<engine::Graphic>()) {
      // GetComponentInParent finds the nearest enclosing block, so graphics of blocks held in the
      // arms or hanging below are passed over, although they are children in the scene as well.
      if (g->gameObject()->name() == "Tab" || g->gameObject()->GetComponentInParent<ScratchBlock>() != block) continue;
      auto* rect = g->gameObject()->rectTransform<engine::RectTransform>();
      // Corner 0 is the bottom left and corner 1, used by `top`, the top left. World y grows
      // upwards, so the lowest edge is the smallest value.
      const float y = rect->GetWorldCorners()[0].y;
      bottom = any ? std::min(bottom, y) : y;
      any = true;
    }
    return bottom;
  };
  const auto top = [](ScratchBlock* block) { return block->gameObject()->rectTransform<engine::RectTransform>()->GetWorldCorners()[1].y; };
  // Here the blocks do need a place on the canvas, since the test compares where they are drawn.
  factory.parent = content;
  for (const char* kind : {"wait", "forever", "if else"})
    for (bool filled : {false, true}) {
      SCOPED_TRACE(std::string(kind) + (filled ? ", arms filled" : ", arms empty"));
      auto* loop = static_cast<ScratchBlock*>(factory.Create("forever"));
      auto* block = static_cast<ScratchBlock*>(factory.Create(kind));
      // Connector 1 is the loop's inner arm, so `block` and everything below it become the loop's
      // inner stack.
      loop->connectors[1]->Connect(block);
      // Connectors from 1 up are arms and connector 0 leads to the block below. A block without
      // arms is left as it is.
      if (filled)
        for (std::size_t i = 1; i < block->connectors.size(); ++i) block->connectors[i]->Connect(static_cast<ScratchBlock*>(factory.Create("wait")));
      auto* below = static_cast<ScratchBlock*>(factory.Create("wait"));
      // Connected after the arms are filled, so `below` has to hang under the block at its grown
      // height.
      block->MainConnector()->Connect(below);
      // Positions are read only after two frames, which give the layout time to settle.
      Frame(2);
      EXPECT_NEAR(top(below), drawnBottom(block), 0.5f) << "no gap, no overlap";
      // Height() takes in the blocks hanging below too: with the block's top at 0 and the bottom
      // of `below` at -120, it has to be 120.
      EXPECT_NEAR(block->Height(), top(block) - drawnBottom(below), 0.5f);
      // The loop's lowest edge must lie at least 30 units under the last inner block, which leaves
      // room for its foot.
      EXPECT_LE(drawnBottom(loop), drawnBottom(below) - 30) << "the loop's foot is below its whole inner stack";
    }
}

// The outer list is indexed by category and the inner ones keep the order of BlockKinds, so moving
// a kind within its group or to another group fails here. The empty group is a category for which
// the table has no kinds.
TEST_F(KindTable, PaletteOffersItsKindsInOrder) {
  const std::vector<std::vector<std::string>> expected{
      {"start"},
      {"drive", "drive all", "turn body", "follow line", "set motor", "set all motors", "turn", "angle"},
      {"shine", "blink", "show image", "show image display", "play animation display", "scroll text",
       "scroll text display", "set led", "set image", "set image display"},
      {"play sound", "play tune", "play note"},
      {},
      {"set number", "change number", "set boolean", "set string", "append string"},
      {"repeat times", "forever", "if", "if else", "wait until", "repeat until", "wait"},
      {"add", "subtract", "multiply", "divide", "random", "greater", "less", "equal", "and", "or", "not", "to string"},
      {"button", "distance", "sound level", "brightness", "motion", "accelerometer", "line tracker"}};
  std::vector<std::vector<std::string>> offered(expected.size());
  // Kinds of category None, among them "button clicked" and "button hold", are not offered. They
  // must be skipped before the cast, because `offered` has no list for them.
  for (const BlockKindEntry& e : BlockKinds::All())
    if (e.category != BlockCategory::None) offered[static_cast<std::size_t>(e.category)].emplace_back(e.name);
  EXPECT_EQ(offered, expected);
}

// Prefixes are cut with their blank only; names that are no kind give nothing and say so.
TEST_F(KindTable, PrefixedNamesCarryTheChildsName) {
  // The stored type decides the reporter's shape: 2.5f gives a Number, true a Boolean and the
  // string a String.
  ScratchMachine::VariableMap variables;
  variables.Set("speed", 2.5f);
  variables.Set("done", true);
  variables.Set("word", std::string("hi"));
  variables.Set("x", 1.0f);
  // Of these five entries just the number and the boolean become named parts:
  // "height=0[-9999,9999] fast?" in the call and "height fast" in the definition. The texts and
  // the unknown "colour" add none.
  ScratchFunctionTable functions{{"hop", {{"", "jump"}, {"number", "height"}, {"label", "cm"}, {"boolean", "fast"}, {"colour", "?"}}}};
  // The factory is given pointers, not copies, so both tables must stay alive while it creates
  // blocks.
  factory.globalVariables = &variables;
  factory.functions = &functions;

  // For a row with an empty `object`, creation must give null and log a message; its shape and
  // parts are not looked at.
  struct Case {
    const char* name;
    const char* object;  // "" for none
    BlockShape shape;
    const char* parts;
  };
  // "variablex" shows that the blank after a prefix may be absent: it still finds the variable
  // "x", and the block keeps the name it was asked for. Plain kinds must match exactly, so a
  // capital letter or a trailing blank makes "drive" unknown.
  for (const Case& c : std::vector<Case>{
           {"variable speed", "variable speed", S::Number, ""},
           {"variable done", "variable done", S::Boolean, ""},
           {"variable word", "variable word", S::String, ""},
           {"variablex", "variablex", S::Number, ""},
           {"function call hop", "function call hop", S::Single, "height=0[-9999,9999] fast?"},
           {"function definition hop", "function definition hop", S::Event, "height fast"},
           {"local number height", "local number height", S::Number, ""},
           {"local boolean fast", "local boolean fast", S::Boolean, ""},
           {"variable missing", "", S::Number, ""},
           {"function call missing", "", S::Single, ""},
           {"Drive", "", S::Single, ""},
           {"drive ", "", S::Single, ""},
           {"", "", S::Single, ""},
       }) {
    SCOPED_TRACE(c.name);
    ScratchElement* block = factory.Create(c.name);
    if (std::string(c.object).empty()) {
      EXPECT_EQ(block, nullptr);
      EXPECT_TRUE(log.ContainsPrefix("ScratchFactory: "));
      // There is no block to look at, so the remaining checks are skipped.
      continue;
    }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->gameObject()->name(), c.object);
    EXPECT_EQ(ShapeOf(*block), c.shape);
    EXPECT_EQ(DescribeParts(*block), c.parts);
  }
  // One blank is cut along with the prefix, so the second stays part of the name. A name that is
  // just the prefix carries an empty text, which differs from nullopt, the answer when the prefix
  // is not there in full.
  EXPECT_EQ(ScratchFactory::Carried("variable  two", "variable"), " two");
  EXPECT_EQ(ScratchFactory::Carried("function call", "function call"), "");
  EXPECT_EQ(ScratchFactory::Carried("functio", "function call"), std::nullopt);
}

}  // namespace
}  // namespace blocks_test
