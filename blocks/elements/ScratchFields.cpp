/*
 * Stores the values of the number, drop-down and true/false fields and writes them to their
 * labels. In a drop-down, Select turns an index into the shown text, a new layout and a callback.
 * The module drop-down drives it from outside: a change of type or word replaces the entries and
 * selects again, while a configuration report only refreshes which entries are visible.
 */
#include "blocks/elements/ScratchFields.h"

#include "blocks/elements/Requirements.h"
#include "blocks/elements/ScratchElement.h"
#include "blocks/elements/ScratchVariableBlock.h"
#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "link/Module.h"
#include "ui/kit/Text.h"
#include "ui/kit/Theme.h"

// Listeners are told even when the number is unchanged, and OnEnable comes through here too, so
// enabling the field raises the event again. A hidden field still stores and reports its number.
void ScratchNumpad::SetValue(float value) {
  value_ = value;
  labelText_ = hide ? std::string() : engine::FormatFloat(value);
  if (engine::Text* text = label.Get()) text->SetText(labelText_);
  onValueChanged.Raise(value);
}

void ScratchNumpad::SetFieldEnabled(bool on) {
  SetEnabled(on);
  if (auto* outline = GetComponent<ScratchVariableBlock>())
    outline->SetColor(on ? kit::Palette::Card() : kit::Palette::Greyed());
}

void ScratchPopdown::Awake() {
  if (!values_.empty()) Select(selected);
}

void ScratchPopdown::SetValues(std::vector<std::string> values) {
  values_ = std::move(values);
  // Flags of the former entries are dropped; the selection and its text stay as they were until
  // Select is called.
  visible_.assign(values_.size(), true);
}

bool ScratchPopdown::Visible(int index) const {
  return index >= 0 && index < static_cast<int>(visible_.size()) && visible_[static_cast<std::size_t>(index)];
}

bool ScratchPopdown::AnyVisible() const {
  for (int i = 0; i < static_cast<int>(values_.size()); ++i)
    if (Visible(i)) return true;
  return false;
}

void ScratchPopdown::SetVisible(int index, bool visible) {
  if (index < 0 || index >= static_cast<int>(visible_.size())) return;
  visible_[static_cast<std::size_t>(index)] = visible;
  onVisibleChanged.Raise(index, visible);
}

void ScratchPopdown::Toggle(bool on) {
  engine::Image* image = background.Get();
  // Only the step from closed to open saves the colour; otherwise a second Toggle(true) would save
  // black and closing would leave the field black.
  if (on && !open_ && image) closedColour_ = image->color();
  open_ = on;
  if (image) image->SetColor(on ? engine::Color::Black() : closedColour_);
}

void ScratchPopdownModule::Awake() {
  // The callback holds a Ref, so a report that comes after this component has gone does nothing.
  engine::Ref<ScratchPopdownModule> self = ref<ScratchPopdownModule>();
  gameObject()->AddComponent<ScratchConfigurationDependent>()->SetOnConfigurationChanged([self] {
    if (auto* m = self.Get()) m->RefreshModules();
  });
}

ScratchPopdown* ScratchPopdownModule::popdown() {
  if (!popdown_) popdown_ = engine::Ref<ScratchPopdown>(GetComponent<ScratchPopdown>());
  return popdown_.Get();
}

void ScratchPopdownModule::SetModule(ModuleType module) {
  module_ = module;
  Rebuild();
}

void ScratchPopdownModule::SetText(std::string text) {
  text_ = std::move(text);
  Rebuild();
}

void ScratchPopdownModule::Rebuild() {
  ScratchPopdown* p = popdown();
  if (!p) return;
  std::vector<std::string> entries;
  // Labels count from 1 but indexes from 0: with the word "motor", entry 0 reads "motor 1".
  for (int i = 1; i <= Module::NumberForType(module_); ++i) entries.push_back(text_ + " " + std::to_string(i));
  p->SetValues(std::move(entries));
  // Has to follow SetValues, which makes every entry visible again.
  RefreshModules();
  SelectFirst();
}

void ScratchPopdownModule::RefreshModules() {
  ScratchPopdown* p = popdown();
  if (!p) return;
  for (int i = 0; i < Module::NumberForType(module_); ++i) p->SetVisible(i, Module::ModuleAvailable(module_, i));
}

void ScratchPopdownModule::SelectFirst() {
  ScratchPopdown* p = popdown();
  if (!p) return;
  for (int i = 0; i < Module::NumberForType(module_); ++i)
    if (Module::ModuleAvailable(module_, i)) {
      p->Select(i);
      return;
    }
}

void ScratchPopdown::Select(int index) {
  selected = index;
  text_ = index >= 0 && index < static_cast<int>(values_.size()) ? values_[static_cast<std::size_t>(index)] : std::string();
  if (engine::Text* text = textLabel.Get()) text->SetText(text_);
  // The text's change has marked the layout already; the builder or the reader lays it out.
  if (!ScratchElement::Held(*gameObject()))
    if (auto* group = gameObject()->GetComponentInParent<engine::LayoutGroup>(true))
    if (auto* rect = group->gameObject()->rectTransform<engine::RectTransform>()) engine::LayoutRebuilder::RebuildLayout(rect);
  // Runs last, so the callback finds the index, text and label already updated.
  if (onSelected) onSelected(selected);
}

void ScratchBooleanLabel::SetValue(bool value) {
  value_ = value;
  // This word is kept even while the field is hidden; only the drawn text goes blank.
  label_ = value ? "true" : "false";
  // The child reads it in their own language.
  if (engine::Text* text = labelText.Get())
    kit::SetText(text, hide ? kit::Text::Plain("") : kit::Text::Key(value ? "blocks.true" : "blocks.false"));
}
