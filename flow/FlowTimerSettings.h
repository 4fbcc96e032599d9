#pragma once
// FlowTimerTriggerSettings : engine::Component, the timer part of a timer trigger's panel: a round
// slider of one turn in the chosen unit (1000 ms, 60 s or 60 min) and the unit's label, a tap on
// which steps ms → sec → min. The unit only changes how the stored milliseconds are shown; only
// the child turning the dial stores new ones.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "flow/FlowTriggerData.h"
#include "ui/flow/FlowRoundSlider.h"

namespace flow {

enum class TimerUnit { Ms = 0, Sec = 1, Min = 2 };
// The unit a timer panel opens in: 0 → seconds, below a second → milliseconds, below a minute →
// seconds, else minutes.
TimerUnit TimerUnitFor(int milliseconds);
TimerUnit NextTimerUnit(TimerUnit unit);  // ms → sec → min → ms
struct TimerScale {
  float max;   // the dial's maximum (and its value per turn)
  int step;
  const char* labelKey;
};
TimerScale ScaleOf(TimerUnit unit);
// The dial's value for stored milliseconds (integer part), and the milliseconds a dial value stores.
int TimerShown(int milliseconds, TimerUnit unit);
int TimerStored(float value, TimerUnit unit);

class FlowTimerTriggerSettings : public engine::Component {
public:
  engine::Ref<FlowRoundSlider> slider;
  engine::Ref<engine::Text> label;

  TimerUnit dimension() const { return dimension_; }
  const std::shared_ptr<FlowTriggerData>& data() const { return data_; }
  // Opens in the unit the stored milliseconds call for.
  void SetData(std::shared_ptr<FlowTriggerData> data);
  void ToggleDimension();
  // The dial's value while the child turns it.
  void SliderChanged(float value);

  // The dial and its unit button under `parent`, filled from `data`.
  static FlowTimerTriggerSettings* Build(engine::GameObject* parent, std::shared_ptr<FlowTriggerData> data);

protected:
  void OnDestroy() override { subscription_.Reset(); }

private:
  void ShowDimension();
  std::shared_ptr<FlowTriggerData> data_;
  TimerUnit dimension_ = TimerUnit::Sec;
  engine::Subscription subscription_;
};

}  // namespace flow
