/*
 * Two kinds of label that follow the language. LocalizedText looks its key up in the Vocabulary
 * and subscribes to its change event, while MultiLanguageText holds its own wordings and is driven
 * by an engine message carrying a number.
 */
#include "ui/localization/LocalizedText.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "ui/UiMessages.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/localization/Vocabulary.h"

namespace Zukiworks::Localization {

void LocalizedText::Start() {
  text_ = gameObject()->GetComponent<engine::Text>();
  Show();
  // The handler keeps a Ref and checks it on each call instead of holding a bare pointer to this
  // label.
  engine::Ref<LocalizedText> self = ref<LocalizedText>();
  subscription_ = Vocabulary::Instance().LanguageChangedEvent.Subscribe([self](Language) {
    auto* me = self.Get();
    if (!me) return;
    me->Show();
    // The new wording may need a different size, so the layout is rebuilt after Show, and only for
    // labels with a size fitter.
    if (me->RebuildsLayout() && me->gameObject()->GetComponent<engine::ContentSizeFitter>())
      engine::LayoutRebuilder::RebuildLayoutDepthFirst(me->gameObject()->rectTransform<engine::RectTransform>());
  });
}

void LocalizedText::SetKey(std::string newKey) {
  key = std::move(newKey);
  Show();
}

void LocalizedText::Show() {
  if (key.empty()) return;  // a label showing plain text for now
  // SetKey can be called before Start has found the text.
  if (!text_) text_ = gameObject()->GetComponent<engine::Text>();
  if (auto* t = text_.Get()) t->SetText(Vocabulary::Instance().Item(key));
}

}  // namespace Zukiworks::Localization

engine::Text* MultiLanguageText::text() {
  if (!text_) text_ = gameObject()->GetComponent<engine::Text>();
  return text_.Get();
}

void MultiLanguageText::DeclareMessages(engine::MessageTable& t) {
  Component::DeclareMessages(t);
  t.On(UiMessages::LanguageChanged, &MultiLanguageText::LanguageChanged);
}

void MultiLanguageText::LanguageChanged(int language) {
  const std::string* chosen = language == 0 ? &english : language == 1 ? &german : language == 2 ? &russian : nullptr;
  if (auto* t = text(); t && chosen) t->SetText(*chosen);
}
