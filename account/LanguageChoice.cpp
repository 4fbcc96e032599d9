/*
 * Builds a row with one button for each language and keeps the current one marked. A press only
 * sets the language in Vocabulary; the marking follows from its change event, so a change made
 * elsewhere is shown here too. Build fills the options before the component exists, and Awake then
 * binds them.
 */
#include "account/LanguageChoice.h"

#include <utility>

#include "account/AccountForms.h"
#include "ui/kit/Build.h"
#include "ui/localization/Vocabulary.h"

namespace Zukiworks::User {

using Localization::Language;
using Localization::Vocabulary;

LanguageChoice* LanguageChoice::Build(engine::GameObject* parent) {
  auto* row = forms::ButtonRow(parent, "Language", kit::Size::TapMm);
  kit::Label(row, {.name = "Caption", .text = kit::Text::Key("account.language"), .align = engine::TextAnchor::MiddleRight,
                   .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  std::vector<Option> options;
  // Each language by its own name, so a child finds theirs whatever the screens speak now.
  for (auto [language, key] : {std::pair{Language::English, "account.language.english"}, std::pair{Language::German, "account.language.german"}}) {
    auto choice = kit::Button(row, {.name = key, .text = kit::Text::Key(key), .box = {.minWidthMm = 24, .minHeightMm = kit::Size::TapMm}});
    options.push_back({language, choice.button->ref<engine::Button>(), choice.background->ref<engine::Image>(), choice.label->ref<engine::Text>()});
  }
  return row->AddComponent<LanguageChoice>(std::move(options));
}

void LanguageChoice::Awake() {
  for (const Option& option : options_)
    if (engine::Button* button = option.button.Get())
      button->onClick.AddListener([language = option.language] { Vocabulary::Instance().SetLanguage(language); });
  Vocabulary& vocabulary = Vocabulary::Instance();
  // Captures a handle instead of this, so an event that comes after the component is gone does
  // nothing.
  changed_ = vocabulary.LanguageChangedEvent.Subscribe([self = ref<LanguageChoice>()](Language language) {
    if (LanguageChoice* choice = self.Get()) choice->Mark(language);
  });
  // The language already set brings no event of its own, so it is marked directly.
  Mark(vocabulary.language());
}

// Repaints each option, so the one marked before loses its mark: for German, the German button
// gets the Main colours and the English one the Secondary.
void LanguageChoice::Mark(Language current) {
  for (const Option& option : options_) {
    const kit::Role role = option.language == current ? kit::Role::Main : kit::Role::Secondary;
    if (engine::Image* background = option.background.Get()) background->SetColor(kit::RoleColour(role));
    if (engine::Text* label = option.label.Get()) label->SetColor(kit::RoleInk(role));
  }
}

}  // namespace Zukiworks::User
