#include "ui/localization/BuiltInText.h"

// Generated at build time from the shipped files (see ui/CMakeLists.txt).
extern const char kDictionaryText[];
extern const unsigned long kDictionaryLength;

std::optional<std::string> BuiltInText::Load(std::string_view name) {
  if (name == "dictionary") return std::string(kDictionaryText, kDictionaryLength);
  return std::nullopt;
}
