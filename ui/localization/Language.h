#pragma once
// The app's two languages, stored by number in the preference "language".
#include <optional>
#include <string>

namespace Zukiworks::Localization {

enum class Language : int { English = 0, German = 1 };

struct LanguageExtension {
  // "en" for English, "de" for German, empty for any other number.
  static std::optional<std::string> ToISO639(Language value);
};

}  // namespace Zukiworks::Localization
