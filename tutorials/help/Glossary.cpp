/*
 * Runs the language picker of the glossary and tells the screen's components which language to
 * show. SelectLanguage toggles the picker, takes over the choice and starts a tween whose steps go
 * through Place; Broadcast follows only when the language really changed, besides the one from
 * Start.
 */
#include "tutorials/help/Glossary.h"

#include "account/ZukiAnalytics.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "ui/UiMessages.h"

namespace help {

void Glossary::Start() {
  for (std::size_t i = 0; i < def_.languageButtons.size(); ++i)
    if (auto* b = def_.languageButtons[i].Get()) b->gameObject()->SetActive(static_cast<int>(i) == static_cast<int>(def_.language));
  Place(0);
  Broadcast();
}

void Glossary::OnEnable() {
  if (auto* recorder = Zukiworks::User::ZukiAnalytics::Instance()) recorder->ScreenChanged("glossary");
}

void Glossary::Broadcast() {
  engine::BroadcastMessage(gameObject(), UiMessages::LanguageChanged, static_cast<int>(def_.language),
                           engine::SendMessageOptions::DontRequireReceiver);
}

void Glossary::SelectLanguage(int index) {
  const Language old = def_.language;
  const bool wasOpen = expanded_;
  // Toggled whatever the index, so a negative one still opens or closes the picker while the
  // language stays.
  expanded_ = !expanded_;
  if (index >= 0 && index < static_cast<int>(def_.languageButtons.size())) def_.language = static_cast<Language>(index);
  for (std::size_t i = 0; i < def_.languageButtons.size(); ++i)
    if (auto* b = def_.languageButtons[i].Get())
      b->gameObject()->SetActive(!wasOpen || static_cast<int>(i) == static_cast<int>(def_.language));
  // Opening runs from 0 to 1, closing from 1 to 0.
  const float from = wasOpen ? 1.0f : 0.0f;
  engine::Tweens::Value({.duration = kPickerSeconds, .ease = engine::Ease::QuadInOut, .key = engine::TweenKey(this),
                         .onUpdate = [self = ref<Glossary>()](float p) {
                           if (Glossary* g = self.Get()) g->Place(p);
                         }},
                        from, 1 - from);
  if (def_.language != old) Broadcast();
}

// Open, the circle is 140 wide and 420 high, room for three buttons. Only the chosen button
// slides: as button 2 it goes from -70 through -210 at p = 0.5 to -350, while the others stand at
// their final places.
void Glossary::Place(float p) {
  if (auto* circle = def_.languageButtonCircle.Get()) circle->SetSizeDelta({kPickerSize, kPickerSize + 2 * kPickerSize * p});
  for (std::size_t i = 0; i < def_.languageButtons.size(); ++i) {
    auto* b = def_.languageButtons[i].Get();
    if (!b) continue;
    const float place = -kPickerSize / 2 - kPickerSize * static_cast<float>(i);
    const bool chosen = static_cast<int>(i) == static_cast<int>(def_.language);
    b->SetAnchoredPosition({0, chosen ? -kPickerSize / 2 + p * (-kPickerSize * static_cast<float>(i)) : place});
  }
}

}  // namespace help
