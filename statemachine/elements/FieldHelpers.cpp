/*
 * Builds the functions that turn a row's value into text; limits and keys are captured by value,
 * so a formatter may outlive the call that made it.
 */
#include "statemachine/elements/FieldHelpers.h"

#include "ui/localization/Vocabulary.h"

namespace fields {

std::string Number(int v) { return std::to_string(v); }

Format Endless(int limit) {
  return [limit](int v) { return v > limit ? std::string("∞") : std::to_string(v); };
}

Format SignedEndless(int limit) {
  return [limit](int v) {
    if (v < -limit) return std::string("-∞");
    if (v > limit) return std::string("∞");
    return std::to_string(v);
  };
}

std::string Word(const std::string& key) { return Zukiworks::Localization::Vocabulary::Instance().Item(key); }

Format Unit(std::string key, int endlessAbove) {
  return [key = std::move(key), endlessAbove](int v) {
    if (v > endlessAbove) return std::string("∞");
    std::string text = Word(key);
    // Only the first placeholder is filled, and a text without one comes back unchanged, with no
    // number.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(v));
    return text;
  };
}

}  // namespace fields
