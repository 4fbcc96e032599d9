#pragma once
// Zukiworks::User::LanguageChoice : engine::Component. The profile's choice of the app's language:
// one button per language; a tap switches every screen at once and keeps the choice in the
// preference "language" (Vocabulary::SetLanguage). The button of the current language is marked.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/localization/Language.h"

namespace Zukiworks::User {

class LanguageChoice : public engine::Component {
public:
  struct Option {
    Localization::Language language = Localization::Language::English;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> label;
  };
  explicit LanguageChoice(std::vector<Option> options) : options_(std::move(options)) {}

  // Builds the row of choices (English, German) under `parent`.
  static LanguageChoice* Build(engine::GameObject* parent);

protected:
  // Awake: the buttons exist; they are bound and the current language is marked.
  void Awake() override;
  void OnDestroy() override { changed_ = {}; }

private:
  void Mark(Localization::Language current);
  std::vector<Option> options_;
  engine::Subscription changed_;
};

}  // namespace Zukiworks::User
