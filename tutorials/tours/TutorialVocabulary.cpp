/*
 * Keeps a tutorial's texts in an English and a German map under the same keys, and writes them
 * into text components. A script fills the maps through Add, and each localized text looks up its
 * key in Awake. Entries and language must therefore be set before the texts wake; a later change
 * does not reach them.
 */
#include "tutorials/tours/TutorialVocabulary.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

// Looking in both maps first keeps the pair whole: a key found in either one leaves both
// unchanged.
void TutorialVocabulary::Add(std::string_view key, std::string_view englishText, std::string_view germanText) {
  if (english.contains(key) || german.contains(key)) {
    engine::Log::Warning("TutorialVocabulary: \"" + std::string(key) + "\" is there already; the first entry is kept");
    return;
  }
  english.emplace(std::string(key), std::string(englishText));
  german.emplace(std::string(key), std::string(germanText));
}

std::string TutorialVocabulary::operator[](std::string_view key) const {
  const std::map<std::string, std::string, std::less<>>* table = nullptr;
  if (language == Language::English) table = &english;
  else if (language == Language::German) table = &german;
  else return {};
  // Uses find because the map's own operator[] would insert an empty entry for a missing key.
  auto it = table->find(key);
  if (it == table->end()) {
    engine::Log::Warning("TutorialVocabulary: no text for \"" + std::string(key) + "\"");
    return {};
  }
  return it->second;
}

void TutorialLocalizedText::Awake() {
  auto* text = GetComponent<engine::Text>();
  auto* vocabulary = gameObject()->GetComponentInParent<TutorialVocabulary>(true);
  if (!text || !vocabulary) {
    engine::Log::Warning("TutorialLocalizedText on \"" + gameObject()->name() + "\": " +
                         (text ? "no TutorialVocabulary above it" : "no text beside it"));
    return;
  }
  // A missing key yields "", so the text is then blanked rather than left as the template had it.
  text->SetText((*vocabulary)[key]);
}
