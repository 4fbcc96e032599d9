#include "blocks/machine/OperatorValues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/core/Random.h"

namespace ScratchMachine {

void BooleanBoolean1Value::Prepared(Callback onPrepared) {
  value = !ToBoolean(v->Value());
  Variable::Prepared(std::move(onPrepared));
}

void BooleanBoolean2Value::Prepared(Callback onPrepared) {
  bool a = ToBoolean(l->Value());
  bool b = ToBoolean(r->Value());
  value = operation == BooleanBoolean2Operation::And ? (a && b) : (a || b);
  Variable::Prepared(std::move(onPrepared));
}

void BooleanInteger2Value::Prepared(Callback onPrepared) {
  float a = ToNumber(l->Value());
  float b = ToNumber(r->Value());
  switch (operation) {
    case BooleanInteger2Operation::Equal: value = a == b; break;
    case BooleanInteger2Operation::Less: value = a < b; break;
    case BooleanInteger2Operation::Greater: value = a > b; break;
  }
  Variable::Prepared(std::move(onPrepared));
}

void IntegerInteger2Value::Prepared(Callback onPrepared) {
  float a = ToNumber(l->Value());
  float b = ToNumber(r->Value());
  switch (operation) {
    case IntegerInteger2Operation::Add: value = a + b; break;
    case IntegerInteger2Operation::Subtract: value = a - b; break;
    case IntegerInteger2Operation::Multiply: value = a * b; break;
    case IntegerInteger2Operation::Divide: value = a / b; break;  // by zero: an infinity the slot clamps
    case IntegerInteger2Operation::Random: value = RandomBetween(a, b); break;
  }
  Variable::Prepared(std::move(onPrepared));
}

float IntegerInteger2Value::RandomBetween(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return 0.0f;
  double lo = std::ceil(std::min(a, b));
  double hi = std::floor(std::max(a, b));
  if (lo > hi) std::swap(lo, hi);
  int from = engine::SaturateToInt<int>(lo);
  int to = engine::SaturateToInt<int>(hi);
  if (to == std::numeric_limits<int>::max()) --to;  // Range's end is exclusive
  return static_cast<float>(engine::Random::Shared().Range(from, to + 1));
}

}  // namespace ScratchMachine
