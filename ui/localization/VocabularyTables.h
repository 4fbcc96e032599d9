#pragma once
// The two text tables of the vocabulary, read from the dictionary: one JSON object whose members
// are the keys, each an object with the strings "English" and "German".
#include <string>
#include <string_view>
#include <unordered_map>

#include "ui/localization/Language.h"

namespace Zukiworks::Localization {

class VocabularyTables {
public:
  // Reads the dictionary text. Bad JSON leaves both tables empty (every key then shows itself);
  // a member without a language's string is left out of that table; a repeated member replaces
  // the earlier one. Each problem is one log line.
  void Load(std::string_view json);

  // The key's text in `language`; the key itself when that table lacks it or the language is
  // neither English nor German.
  std::string Lookup(std::string_view key, Language language) const;

  const std::unordered_map<std::string, std::string>& english() const { return english_; }
  const std::unordered_map<std::string, std::string>& german() const { return german_; }

private:
  std::unordered_map<std::string, std::string> english_, german_;
};

}  // namespace Zukiworks::Localization
