#include "blocks/elements/ScratchFields.h"

#include "blocks/elements/ScratchVariableBlock.h"
#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

void ScratchNumpad::SetValue(float value) {
  value_ = value;
  labelText_ = hide ? std::string() : engine::FormatFloat(value);
  if (engine::Text* text = label.Get()) text->SetText(labelText_);
  onValueChanged.Raise(value);
}

void ScratchNumpad::SetFieldEnabled(bool on) {
  SetEnabled(on);
  if (auto* outline = GetComponent<ScratchVariableBlock>())
    outline->SetColor(on ? engine::Color::White() : engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
}

void ScratchPopdown::Awake() {
  if (!values_.empty()) Select(selected);
}

void ScratchPopdown::SetValues(std::vector<std::string> values) {
  values_ = std::move(values);
  visible_.assign(values_.size(), true);
}

void ScratchPopdown::SetVisible(int index, bool visible) {
  if (index >= 0 && index < static_cast<int>(visible_.size())) visible_[static_cast<std::size_t>(index)] = visible;
}

void ScratchPopdown::Select(int index) {
  selected = index;
  text_ = index >= 0 && index < static_cast<int>(values_.size()) ? values_[static_cast<std::size_t>(index)] : std::string();
  if (engine::Text* text = textLabel.Get()) text->SetText(text_);
  if (auto* group = gameObject()->GetComponentInParent<engine::LayoutGroup>(true))
    if (auto* rect = group->gameObject()->rectTransform<engine::RectTransform>()) engine::LayoutRebuilder::RebuildLayout(rect);
  if (onSelected) onSelected(selected);
}

void ScratchBooleanLabel::SetValue(bool value) {
  value_ = value;
  label_ = value ? "true" : "false";
  if (engine::Text* text = labelText.Get()) text->SetText(label_);
}
