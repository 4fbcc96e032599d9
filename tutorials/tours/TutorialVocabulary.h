#pragma once
// TutorialVocabulary : engine::Component. The two-language texts of a tutorial's template, filled
// by its script; TutorialLocalizedText reads them. A key is added once: a second entry keeps the
// first (with a log line). Asking for a key that is not there gives "" and a log line.
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

class TutorialVocabulary : public engine::Component {
public:
  enum class Language : int { English = 0, German = 1 };

  Language language = Language::English;
  std::map<std::string, std::string, std::less<>> english, german;

  void Add(std::string_view key, std::string_view englishText, std::string_view germanText);
  // The text in `language`; "" for a language other than English and German.
  std::string operator[](std::string_view key) const;
};

// TutorialLocalizedText : engine::Component. At creation its object's text becomes the text of
// `key` in the nearest TutorialVocabulary on the object or above it; it is read once.
class TutorialLocalizedText : public engine::Component {
public:
  explicit TutorialLocalizedText(std::string key = {}) : key(std::move(key)) {}
  std::string key;

protected:
  void Awake() override;
};
