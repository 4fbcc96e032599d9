#include "blocks/elements/ScratchFields.h"

#include "engine/core/Numeric.h"

void ScratchNumpad::SetValue(float value) {
  value_ = value;
  labelText_ = hide ? std::string() : engine::FormatFloat(value);
  onValueChanged.Raise(value);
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
  if (onSelected) onSelected(selected);
}

void ScratchBooleanLabel::SetValue(bool value) {
  value_ = value;
  label_ = value ? "true" : "false";
}
