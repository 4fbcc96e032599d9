#pragma once
// Zukiworks::Localization::LocalizedText : engine::Component shows its key's text in the current
// language and follows language changes (re-laying out a self-sizing text); LocalizedRichText does
// the same for a rich text. MultiLanguageText : engine::Component carries its own English, German
// and Russian wording for the glossary screens.
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "ui/localization/Language.h"

namespace Zukiworks::Localization {

class LocalizedText : public engine::Component {
public:
  LocalizedText() = default;
  // With its key before it wakes (kit labels); an empty key leaves the text as it is.
  explicit LocalizedText(std::string key) : key(std::move(key)) {}
  std::string key;
  // Replaces the key and shows its text at once.
  void SetKey(std::string newKey);

protected:
  // Start: finds the text, shows the key's text and listens to language changes until destroyed.
  void Start() override;
  void OnDestroy() override { subscription_.Reset(); }
  virtual bool RebuildsLayout() const { return true; }

private:
  void Show();
  engine::Ref<engine::Text> text_;
  engine::Subscription subscription_;
};

class LocalizedRichText : public LocalizedText {
public:
  using LocalizedText::LocalizedText;

protected:
  bool RebuildsLayout() const override { return false; }
};

}  // namespace Zukiworks::Localization

class MultiLanguageText : public engine::Component {
public:
  std::string english, german, russian;
  engine::Text* text();
  // The glossary's "LanguageChanged" message: 0 English, 1 German, 2 Russian; other numbers are ignored.
  void LanguageChanged(int language);
  void DeclareMessages(engine::MessageTable& t) override;

private:
  engine::Ref<engine::Text> text_;
};
