#pragma once
// PreferencesFile: reading the text of "Preferences.json" ({"ints": {...}, "strings": {...}}) as
// far as it goes. A file cut short, with a syntax error, or in UTF-16 still gives every value read
// before the fault; a value of the wrong kind, or a number that is not a whole number within int,
// is logged and left out. Preferences uses it; the fuzz target calls it directly.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferencesFile {
public:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  // The values of `text`; `problem` is left empty when the whole file was read, else it says what
  // was wrong (the caller keeps the file aside). `path` only goes into log lines.
  static Values Read(std::string_view text, const std::string& path, std::string& problem);
};

}  // namespace engine
