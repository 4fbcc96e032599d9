/*
 * Sends a key through the label's LocalizedText and plain text straight to the label. The
 * component stays attached for plain text; its key is emptied before the new words are written.
 */
#include "ui/kit/Text.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/localization/LocalizedText.h"

namespace kit {

void SetText(engine::Text* label, const Text& text) {
  if (!label) return;
  using Zukiworks::Localization::LocalizedText;
  auto* localized = label->gameObject()->GetComponent<LocalizedText>();
  if (text.isKey()) {
    if (!localized) localized = label->gameObject()->AddComponent<LocalizedText>(text.value());
    localized->SetKey(text.value());
    return;
  }
  if (localized) localized->SetKey({});  // an empty key leaves the label's text alone
  label->SetText(text.value());
}

}  // namespace kit
