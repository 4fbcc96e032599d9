#pragma once
// RuntimeValue: what a block program computes and stores: a 32-bit float, a boolean, a string
// or nothing (an unset local variable, a missing global). Readers convert with the To* helpers,
// which never fail: nothing reads as 0, false or "".
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ScratchMachine {

using RuntimeValue = std::variant<std::monostate, float, bool, std::string>;

inline bool IsNothing(const RuntimeValue& v) { return std::holds_alternative<std::monostate>(v); }
inline bool IsNumber(const RuntimeValue& v) { return std::holds_alternative<float>(v); }
inline bool IsBoolean(const RuntimeValue& v) { return std::holds_alternative<bool>(v); }
inline bool IsString(const RuntimeValue& v) { return std::holds_alternative<std::string>(v); }

// Number of a value: booleans read as 1 or 0, texts are parsed ("2.5"; 0 when not a number).
float ToNumber(const RuntimeValue& v);
// Boolean of a value: a number is true when non-zero, a text when it reads "true" (any case).
bool ToBoolean(const RuntimeValue& v);
// Text of a value: whole numbers without decimals ("3"), fractions with "." ("2.5"),
// booleans "true" / "false", nothing "".
std::string ToText(const RuntimeValue& v);

// The three value types a variable can have (the type of its current value).
enum class ValueType { Number, Boolean, String };
// True when `v` holds a value of `type`.
bool HasType(const RuntimeValue& v, ValueType type);

// Name -> value table that keeps insertion order (the order variables were declared),
// used for the interpreter's global variables and the workspace's.
class VariableMap {
public:
  using Entry = std::pair<std::string, RuntimeValue>;
  // Adds or replaces; a replaced entry keeps its place.
  void Set(std::string_view name, RuntimeValue value);
  // Null when the name is not in the table.
  const RuntimeValue* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  bool Remove(std::string_view name);
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

private:
  std::vector<Entry> entries_;
};

}  // namespace ScratchMachine
