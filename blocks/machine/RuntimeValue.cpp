/*
 * Reads a variant by trying its alternatives in turn, so a mismatch falls through to a default
 * instead of throwing, and keeps named values in a vector searched from the front. Set keeps the
 * names unique, which lets Find and Remove stop at the first match.
 */
#include "blocks/machine/RuntimeValue.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Numeric.h"

namespace ScratchMachine {

float ToNumber(const RuntimeValue& v) {
  if (const float* f = std::get_if<float>(&v)) return *f;
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
  if (const std::string* s = std::get_if<std::string>(&v)) return engine::ParseFloat(*s, 0.0f);
  return 0.0f;
}

bool ToBoolean(const RuntimeValue& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  // NaN compares unequal to zero and so reads as true, as 0.5 does.
  if (const float* f = std::get_if<float>(&v)) return *f != 0.0f;
  if (const std::string* s = std::get_if<std::string>(&v)) {
    std::string lower(*s);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The whole text must match: "TRUE" is true, while " true" and "1" are false.
    return lower == "true";
  }
  return false;
}

std::string ToText(const RuntimeValue& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  if (const float* f = std::get_if<float>(&v)) return engine::FormatFloat(*f);
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  return {};
}

bool HasType(const RuntimeValue& v, ValueType type) {
  switch (type) {
    case ValueType::Number: return IsNumber(v);
    case ValueType::Boolean: return IsBoolean(v);
    case ValueType::String: return IsString(v);
  }
  // ValueType has no entry for nothing, so an unset value matches none of the three types.
  return false;
}

void VariableMap::Set(std::string_view name, RuntimeValue value) {
  for (auto& e : entries_)
    if (e.first == name) {
      e.second = std::move(value);
      return;
    }
  entries_.emplace_back(std::string(name), std::move(value));
}

// The pointer leads into the table: adding a new name or removing one can invalidate it, so use it
// before the table changes.
const RuntimeValue* VariableMap::Find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.first == name) return &e.second;
  return nullptr;
}

bool VariableMap::Remove(std::string_view name) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

}  // namespace ScratchMachine
