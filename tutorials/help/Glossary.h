#pragma once
// Glossary : engine::Component of the glossary screen. The screen's texts come in English, German
// and Russian, whatever language the app speaks; a picker of three round buttons chooses. Closed,
// the picker shows only the chosen language's button; a tap opens it (the circle grows downwards
// and every button goes to its place), a tap on a language closes it on that one. A change of
// language is broadcast as "LanguageChanged" to every component of the screen's tree.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace help {

// Local units: the picker's circle is this wide, and each language adds this much when open.
inline constexpr float kPickerSize = 140;
// Seconds the picker takes to open or close.
inline constexpr double kPickerSeconds = 0.2;

struct GlossaryDef {
  enum class Language : int { English = 0, German = 1, Russian = 2 };

  engine::Ref<engine::RectTransform> languageButtonCircle{};         // the picker's background
  std::vector<engine::Ref<engine::RectTransform>> languageButtons{};  // index = language
  Language language = Language::English;                            // the start language
};

class Glossary : public engine::Component {
public:
  using Language = GlossaryDef::Language;
  explicit Glossary(GlossaryDef def) : def_(std::move(def)) {}

  // Bound to the language buttons: index = the button's language; a negative index only opens or
  // closes the picker.
  void SelectLanguage(int index);

  Language CurrentLanguage() const { return def_.language; }
  bool languagesExpanded() const { return expanded_; }

protected:
  // Start: only the start language's button shows; the language is broadcast.
  void Start() override;
  // Each time the screen shows, it tells the analytics recorder (which records nothing for it).
  void OnEnable() override;

private:
  void Broadcast();
  // Places the circle and the buttons at opening fraction p (0 closed, 1 open).
  void Place(float p);

  GlossaryDef def_;
  bool expanded_ = false;
};

}  // namespace help
