// The operator kinds: arithmetic, comparisons, logic and the number-to-text conversion.
#include <algorithm>

#include "blocks/catalogue/KindHelpers.h"
#include "ui/localization/Vocabulary.h"

namespace blockkinds {
namespace {

using ScratchMachine::InputMap;
using ScratchMachine::RuntimeValue;

// Operands show blank until the child types a number.
void Operand(ScratchBuilder& b, const char* id) { b.Number(id, 0, -9999, 9999, "blocks.pad.number", "", true); }

// Results from the operands "left" and "right", in float arithmetic; both are always evaluated.
float L(const InputMap& in) { return Number(in, "left"); }
float R(const InputMap& in) { return Number(in, "right"); }
RuntimeValue Add(const InputMap& in) { return L(in) + R(in); }
RuntimeValue Subtract(const InputMap& in) { return L(in) - R(in); }
RuntimeValue Multiply(const InputMap& in) { return L(in) * R(in); }
// By zero: an infinity, which the consuming slot clamps.
RuntimeValue Divide(const InputMap& in) { return L(in) / R(in); }
RuntimeValue Random(const InputMap& in) { return ScratchMachine::OperatorValue::RandomBetween(L(in), R(in)); }
RuntimeValue Greater(const InputMap& in) { return L(in) > R(in); }
RuntimeValue Less(const InputMap& in) { return L(in) < R(in); }
RuntimeValue Equal(const InputMap& in) { return L(in) == R(in); }
RuntimeValue And(const InputMap& in) { return Flag(in, "left") && Flag(in, "right"); }
RuntimeValue Or(const InputMap& in) { return Flag(in, "left") || Flag(in, "right"); }
RuntimeValue Not(const InputMap& in) { return !Flag(in, "right"); }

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

constexpr char PlusSign[] = "+", MinusSign[] = "-", TimesSign[] = "*", OverSign[] = "/", EqualSign[] = "=",
               LessSign[] = "<", GreaterSign[] = ">";
constexpr char AndKey[] = "blocks.and", OrKey[] = "blocks.or";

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
  return {
      {"add", C, N, K, {}, NumberInfix<PlusSign>, {.evaluate = Add}},
      {"subtract", C, N, K, {}, NumberInfix<MinusSign>, {.evaluate = Subtract}},
      {"multiply", C, N, K, {}, NumberInfix<TimesSign>, {.evaluate = Multiply}},
      {"divide", C, N, K, {}, NumberInfix<OverSign>, {.evaluate = Divide}},
      {"random", C, N, K, {},
       [](ScratchBuilder& b) {
         Label(b, "blocks.pick_random");
         Operand(b, "left");
         Label(b, "blocks.to");
         Operand(b, "right");
       },
       {.evaluate = Random}},
      {"greater", C, B, K, {}, NumberInfix<GreaterSign>, {.evaluate = Greater}},
      {"less", C, B, K, {}, NumberInfix<LessSign>, {.evaluate = Less}},
      {"equal", C, B, K, {}, NumberInfix<EqualSign>, {.evaluate = Equal}},
      {"and", C, B, K, {}, BooleanInfix<AndKey>, {.evaluate = And}},
      {"or", C, B, K, {}, BooleanInfix<OrKey>, {.evaluate = Or}},
      {"not", C, B, K, {},
       [](ScratchBuilder& b) {
         Label(b, "blocks.not");
         b.Boolean("right");
       },
       {.evaluate = Not}},
      {"to string", C, BlockShape::String, K, {},
       [](ScratchBuilder& b) {
         Label(b, "blocks.to_string");
         b.Number("value", 0, -9999, 9999, "blocks.pad.number");
       },
       {}, [](ScratchElement& e) {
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
