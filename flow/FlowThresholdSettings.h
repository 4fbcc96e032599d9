#pragma once
// FlowThresholdSettings : engine::Component, the threshold part of a distance, light or sound
// trigger's panel: a graph whose shaded band marks the values that fire the trigger, the slider
// that sets the limit, and a button showing ">" (above) or "<" (below) that flips the condition.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/FlowTriggerData.h"
#include "ui/flow/FlowControls.h"

namespace flow {

class FlowThresholdSettings : public engine::Component {
public:
  engine::Ref<FlowGraph> graph;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> buttonText, valueText;

  const std::shared_ptr<FlowTriggerData>& data() const { return data_; }
  void SetData(std::shared_ptr<FlowTriggerData> data);
  void ToggleCondition();
  void ValueChanged(float value);

  // The slider range of a kind's value: distance 0 to 200, light 0 to 100, sound 0 to 100.
  static float MinOf(TriggerKind kind);
  static float MaxOf(TriggerKind kind);
  // The vocabulary key of the unit shown after the value: centimetres, per cent, decibels.
  static std::string UnitKeyOf(TriggerKind kind);
  // The part under `parent`, filled from `data`; the graph takes `colour`.
  static FlowThresholdSettings* Build(engine::GameObject* parent, std::shared_ptr<FlowTriggerData> data, engine::Color colour);

private:
  void Show();
  std::shared_ptr<FlowTriggerData> data_;
};

}  // namespace flow
