/*
 * Edits a trigger's limit and its direction in place, with the trigger data as the only state.
 * Build creates the controls, stores references to them, connects the button and the slider, and
 * then calls SetData to fill them in. From then on a tap or a drag changes the data first, and
 * Show redraws the button, the number and the graph from it. The range depends on the trigger's
 * kind and is shared by the slider, the graph and the clamping.
 */
#include "flow/FlowThresholdSettings.h"

#include <algorithm>
#include <string>

#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace flow {

// Light runs from dark (0) to as bright as the sensor reads (100): a limit below 0 would reach the
// robot as a number past full brightness (it is sent as 16 bits), so the slider stops at 0.
float FlowThresholdSettings::MinOf(TriggerKind) { return 0.0f; }
// Build gives this to the slider and the graph, and SetData and ValueChanged clamp to it, so all
// of them change together.
float FlowThresholdSettings::MaxOf(TriggerKind kind) { return kind == TriggerKind::Distance ? 200.0f : 100.0f; }

std::string FlowThresholdSettings::UnitKeyOf(TriggerKind kind) {
  switch (kind) {
    case TriggerKind::Distance: return "flow.unit.cm";
    case TriggerKind::Light: return "flow.unit.percent";
    case TriggerKind::Sound: return "flow.unit.db";
    default: return "";
  }
}

// Null data detach the part: the controls keep what they show, and the handlers do nothing.
void FlowThresholdSettings::SetData(std::shared_ptr<FlowTriggerData> data) {
  data_ = std::move(data);
  if (!data_) return;
  // Set without notifying, because a notification would run ValueChanged and store the clamped
  // number just for opening the panel. A stored distance of 250 puts the knob at 200 but stays 250
  // in the data.
  if (auto* s = kit::Ref(slider, "FlowThresholdSettings.slider")) s->SetValueWithoutNotify(std::clamp(data_->value, MinOf(data_->kind), MaxOf(data_->kind)));
  Show();
}

void FlowThresholdSettings::Show() {
  if (!data_) return;
  kit::SetText(buttonText.Get(), kit::Text::Plain(data_->above ? ">" : "<"));
  // The cast cuts the fraction: 49.9 shows as 49.
  kit::SetText(valueText.Get(), kit::Text::Plain(std::to_string(static_cast<int>(data_->value))));
  if (FlowGraph* g = graph.Get()) {
    g->SetAbove(data_->above);
    g->SetLimit(data_->value);
  }
}

// Flips only the direction; the limit stays, so the graph's band changes sides around the same
// value.
void FlowThresholdSettings::ToggleCondition() {
  if (!data_) return;
  data_->above = !data_->above;
  Show();
}

// Does not set the slider, which already stands where the finger put it.
void FlowThresholdSettings::ValueChanged(float value) {
  if (!data_) return;
  data_->value = std::clamp(value, MinOf(data_->kind), MaxOf(data_->kind));
  Show();
}

FlowThresholdSettings* FlowThresholdSettings::Build(engine::GameObject* parent, std::shared_ptr<FlowTriggerData> data, engine::Color colour) {
  // Without data the part still gets built, with the distance range and unit.
  const TriggerKind kind = data ? data->kind : TriggerKind::Distance;
  engine::GameObject* part = kit::Group(parent, "Threshold", {.spacingMm = kit::Size::GapMm}, {.flexibleWidth = 1});
  auto* settings = part->AddComponent<FlowThresholdSettings>();
  FlowGraph* graph = FlowGraph::Build(part, {.name = "graph", .widthMm = 40, .heightMm = 18, .grow = true, .min = MinOf(kind), .max = MaxOf(kind)});
  graph->SetColor(colour);
  engine::GameObject* row = kit::Group(part, "Limit", {.axis = kit::Axis::Row, .align = engine::TextAnchor::MiddleLeft, .expandCross = false},
                                       {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
  auto condition = kit::Button(row, {.name = "buttonText", .text = kit::Text::Plain(">"), .role = kit::Role::Secondary,
                                     .textStyle = kit::TextStyle::Value, .box = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)});
  auto s = kit::Slider(row, {.name = "slider", .min = MinOf(kind), .max = MaxOf(kind), .wholeNumbers = true,
                             .box = {.minWidthMm = 30, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  engine::Text* value = kit::Label(row, {.name = "Value", .text = kit::Text::Plain(""), .style = kit::TextStyle::Value,
                                         .box = kit::Fixed(12, kit::Size::TapMm)});
  // The value's unit beside it, in the child's language.
  const std::string unitKey = UnitKeyOf(kind);
  if (!unitKey.empty())
    kit::Label(row, {.name = "Unit", .text = kit::Text::Key(unitKey), .style = kit::TextStyle::Body, .align = engine::TextAnchor::MiddleLeft,
                     .box = kit::Fixed(9, kit::Size::TapMm)});
  // SetData and Show reach the controls only through these references, so they must be set before
  // the SetData call below.
  settings->graph = graph->ref<FlowGraph>();
  settings->slider = s.slider->ref<engine::Slider>();
  settings->buttonText = condition.label->ref<engine::Text>();
  settings->valueText = value->ref<engine::Text>();
  kit::Bind(condition.button->onClick, settings, &FlowThresholdSettings::ToggleCondition);
  kit::Bind(s.slider->onValueChanged, settings, &FlowThresholdSettings::ValueChanged);
  settings->SetData(std::move(data));
  return settings;
}

}  // namespace flow
