#pragma once
// Zukiworks::Localization::Vocabulary : engine::Component. The texts of the current language by key;
// one for the whole process, on a persistent object named "Vocabulary", made on first use.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/localization/Language.h"
#include "ui/localization/VocabularyTables.h"

namespace Zukiworks::Localization {

class Vocabulary : public engine::Component {
public:
  // The vocabulary; made (object "Vocabulary", kept across screens) when there is none or it was destroyed.
  static Vocabulary& Instance();
  // Starts reading the built-in dictionary on a thread of its own; the first Instance takes the
  // tables from it instead of reading them itself. For the app's start: the dictionary is read
  // while the window opens instead of while the first screen is built. Main thread.
  static void Prepare();

  // The key's text in the current language; the key itself when missing.
  std::string Item(std::string_view key) const { return tables_.Lookup(key, language_); }
  std::string operator[](std::string_view key) const { return Item(key); }

  Language language() const { return language_; }
  // Stores the language, writes the preference "language" and saves the preferences at once, then
  // raises LanguageChangedEvent. Invoked by a control of a screen.
  void SetLanguage(Language value);

  // Raised with the new language after every SetLanguage.
  engine::Event<Language> LanguageChangedEvent;
  using LanguageChangedEventHandler = engine::Event<Language>::Handler;

  const VocabularyTables& tables() const { return tables_; }

protected:
  // Awake: reads the stored language (the desktop's when none is stored) and the built-in dictionary once.
  void Awake() override;

private:
  void LoadOnce();

  static inline engine::Ref<Vocabulary> instance_;
  bool loaded_ = false;
  Language language_ = Language::English;
  VocabularyTables tables_;
};

}  // namespace Zukiworks::Localization
