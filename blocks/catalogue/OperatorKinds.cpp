// The operator kinds: arithmetic, comparisons, logic and the number-to-text conversion.
#include <algorithm>

#include "blocks/catalogue/KindHelpers.h"
#include "ui/localization/Vocabulary.h"

namespace blockkinds {
namespace {

using ScratchMachine::BooleanBoolean2Operation;
using ScratchMachine::BooleanInteger2Operation;
using ScratchMachine::IntegerInteger2Operation;

// Operands show blank until the child types a number.
void Operand(ScratchBuilder& b, const char* id) { b.Number(id, 0, -9999, 9999, "blocks.pad.number", "", true); }

template <class Component, class Operation>
void BindTwo(ScratchElement& e, Operation operation, auto slotTag) {
  using Slot = typename decltype(slotTag)::type;
  auto* c = Add<Component>(e);
  c->left = PartRef<Slot>(e, "left");
  c->right = PartRef<Slot>(e, "right");
  c->operation = operation;
}
template <class T>
struct Tag {
  using type = T;
};

template <IntegerInteger2Operation Op>
void BindArithmetic(ScratchElement& e) {
  BindTwo<ScratchIntegerInteger2Variable>(e, Op, Tag<ScratchNumberVariable>{});
}
template <BooleanInteger2Operation Op>
void BindComparison(ScratchElement& e) {
  BindTwo<ScratchBooleanInteger2Variable>(e, Op, Tag<ScratchNumberVariable>{});
}
template <BooleanBoolean2Operation Op>
void BindLogic(ScratchElement& e) {
  BindTwo<ScratchBooleanBoolean2Variable>(e, Op, Tag<ScratchBooleanVariable>{});
}

// Parts "left", the sign, "right".
template <const char* Sign>
void NumberInfix(ScratchBuilder& b) {
  Operand(b, "left");
  b.Text(kit::Text::Plain(Sign));
  Operand(b, "right");
}
template <const char* Key>
void BooleanInfix(ScratchBuilder& b) {
  b.Boolean("left");
  Label(b, Key);
  b.Boolean("right");
}

constexpr char Plus[] = "+", Minus[] = "-", Times[] = "*", Over[] = "/", Equal[] = "=", Less[] = "<", Greater[] = ">";
constexpr char And[] = "blocks.and", Or[] = "blocks.or";

// The number as text in the child's language: whole numbers without decimals, fractions with the
// language's decimal separator.
std::string NumberText(float value) {
  std::string text = ScratchMachine::ToText(ScratchMachine::RuntimeValue(value));
  if (Zukiworks::Localization::Vocabulary::Instance().language() == Zukiworks::Localization::Language::German)
    std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

}  // namespace

std::vector<BlockKindEntry> OperatorKinds() {
  const auto C = BlockCategory::Operators;
  const auto K = BlockColour::Operators;
  const auto N = BlockShape::Number;
  const auto B = BlockShape::Boolean;
  using IO = IntegerInteger2Operation;
  using BO = BooleanInteger2Operation;
  return {
      {"add", C, N, K, {}, NumberInfix<Plus>, BindArithmetic<IO::Add>},
      {"subtract", C, N, K, {}, NumberInfix<Minus>, BindArithmetic<IO::Subtract>},
      {"multiply", C, N, K, {}, NumberInfix<Times>, BindArithmetic<IO::Multiply>},
      {"divide", C, N, K, {}, NumberInfix<Over>, BindArithmetic<IO::Divide>},
      {"random", C, N, K, {},
       [](ScratchBuilder& b) {
         Label(b, "blocks.pick_random");
         Operand(b, "left");
         Label(b, "blocks.to");
         Operand(b, "right");
       },
       BindArithmetic<IO::Random>},
      {"greater", C, B, K, {}, NumberInfix<Greater>, BindComparison<BO::Greater>},
      {"less", C, B, K, {}, NumberInfix<Less>, BindComparison<BO::Less>},
      {"equal", C, B, K, {}, NumberInfix<Equal>, BindComparison<BO::Equal>},
      {"and", C, B, K, {}, BooleanInfix<And>, BindLogic<BooleanBoolean2Operation::And>},
      {"or", C, B, K, {}, BooleanInfix<Or>, BindLogic<BooleanBoolean2Operation::Or>},
      {"not", C, B, K, {},
       [](ScratchBuilder& b) {
         Label(b, "blocks.not");
         b.Boolean("right");
       },
       [](ScratchElement& e) {
         auto* c = Add<ScratchBooleanBoolean1Variable>(e);
         c->variable = PartRef<ScratchBooleanVariable>(e, "right");
         c->operation = ScratchMachine::BooleanBoolean1Operation::Not;
       }},
      {"to string", C, BlockShape::String, K, {},
       [](ScratchBuilder& b) {
         Label(b, "blocks.to_string");
         b.Number("value", 0, -9999, 9999, "blocks.pad.number");
       },
       [](ScratchElement& e) {
         auto* c = Add<ScratchSimpleVariable>(e);
         // The operand is prepared first, so a plugged reporter gives its current value, not the
         // one of an earlier run.
         c->prepare = ScratchMachine::SimpleValue::PrepareInputs();
         c->value = [](ScratchMachine::SimpleValue&, const ScratchMachine::InputMap& in) {
           return ScratchMachine::RuntimeValue(NumberText(Number(in, "value")));
         };
       }},
  };
}

}  // namespace blockkinds
