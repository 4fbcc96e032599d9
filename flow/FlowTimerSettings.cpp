/*
 * Edits a duration kept in milliseconds through a dial that works in one of three units. SetData
 * picks the unit from the stored value, and ShowDimension sets the dial's range, step and position
 * and the label for it. Tapping the unit button only goes through ShowDimension, while turning the
 * dial goes through SliderChanged, which converts back to milliseconds.
 */
#include "flow/FlowTimerSettings.h"

#include <algorithm>

#include "engine/core/Numeric.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace flow {

// 999 opens in milliseconds, 1000 and 59999 in seconds, 60000 in minutes.
TimerUnit TimerUnitFor(int ms) {
  if (ms == 0) return TimerUnit::Sec;
  if (ms < 1000) return TimerUnit::Ms;
  if (ms < 60000) return TimerUnit::Sec;
  return TimerUnit::Min;
}

// The modulo relies on the units being numbered 0 to 2 without gaps; a fourth unit needs a new
// divisor.
TimerUnit NextTimerUnit(TimerUnit u) { return static_cast<TimerUnit>((static_cast<int>(u) + 1) % 3); }

TimerScale ScaleOf(TimerUnit u) {
  switch (u) {
    case TimerUnit::Ms: return {1000, 50, "flow.unit.ms"};
    case TimerUnit::Sec: return {60, 1, "flow.unit.sec"};
    case TimerUnit::Min: return {60, 1, "flow.unit.min"};
  }
  return {60, 1, "flow.unit.sec"};
}

// Integer division drops the rest: 90500 ms shows as 90 seconds or 1 minute.
int TimerShown(int ms, TimerUnit u) { return u == TimerUnit::Ms ? ms : u == TimerUnit::Sec ? ms / 1000 : ms / 60000; }

// Not an exact inverse of TimerShown: 90500 ms shows as 1 minute, and 1 minute stores 60000. This
// is why a mere change of unit must not store. Fractions count before the cut, so 2.5 minutes
// gives 150000; negative values become 0.
int TimerStored(float v, TimerUnit u) {
  const double factor = u == TimerUnit::Ms ? 1 : u == TimerUnit::Sec ? 1000 : 60000;
  return std::max(0, engine::TruncToInt<int>(static_cast<double>(v) * factor));
}

void FlowTimerTriggerSettings::SetData(std::shared_ptr<FlowTriggerData> data) {
  data_ = std::move(data);
  if (!data_) return;
  dimension_ = TimerUnitFor(engine::TruncToInt<int>(data_->value));
  ShowDimension();
}

void FlowTimerTriggerSettings::ShowDimension() {
  FlowRoundSlider* dial = slider.Get();
  if (!dial || !data_) return;
  const TimerScale scale = ScaleOf(dimension_);
  // `scale.max` is passed twice, as the end of the range and as the value per turn, so one full
  // circle covers the whole unit.
  dial->SetInitial(0, scale.max, static_cast<float>(TimerShown(engine::TruncToInt<int>(data_->value), dimension_)), scale.step, scale.max);
  dial->RefreshSlider();
  kit::SetText(label.Get(), kit::Text::Key(scale.labelKey));
}

// The data stay untouched: 90000 ms shows 1 in minutes and, after stepping through all units, 1
// again.
void FlowTimerTriggerSettings::ToggleDimension() {
  dimension_ = NextTimerUnit(dimension_);
  ShowDimension();
}

// Reads the value in the current unit: 3 stores 3000 in seconds and 180000 in minutes.
void FlowTimerTriggerSettings::SliderChanged(float value) {
  if (data_) data_->value = static_cast<float>(TimerStored(value, dimension_));
}

FlowTimerTriggerSettings* FlowTimerTriggerSettings::Build(engine::GameObject* parent, std::shared_ptr<FlowTriggerData> data) {
  engine::GameObject* part = kit::Group(parent, "Timer", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .align = engine::TextAnchor::MiddleLeft, .expandCross = false},
                                        {.minHeightMm = 32, .flexibleWidth = 1});
  auto* settings = part->AddComponent<FlowTimerTriggerSettings>();
  kit::Label(part, {.name = "Caption", .text = kit::Text::Key("flow.field.time"), .align = engine::TextAnchor::MiddleLeft,
                    .box = {.minWidthMm = 22, .minHeightMm = kit::Size::TapMm}});
  FlowRoundSlider* dial = FlowRoundSlider::Build(part, {.name = "roundSlider", .sideMm = 30, .minValue = 0, .maxValue = 60, .step = 1, .turn = 60});
  auto unit = kit::Button(part, {.name = "Dimension", .text = kit::Text::Key("flow.unit.sec"), .role = kit::Role::Secondary,
                                 .box = {.minWidthMm = 16, .minHeightMm = kit::Size::TapMm}});
  settings->slider = dial->ref<FlowRoundSlider>();
  settings->label = unit.label->ref<engine::Text>();
  kit::Bind(unit.button->onClick, settings, &FlowTimerTriggerSettings::ToggleDimension);
  // Only the finger stores: showing another unit moves the knob but keeps the milliseconds.
  settings->subscription_ = dial->onValueChanged.Subscribe([self = settings->ref<FlowTimerTriggerSettings>()](float v) {
    // The callback holds a Ref instead of a bare pointer, so a call after the component is gone
    // finds null and does nothing.
    FlowTimerTriggerSettings* me = self.Get();
    if (me && me->slider && me->slider.Get()->held()) me->SliderChanged(v);
  });
  // Comes last because it fills the dial and the label through the references set above, replacing
  // the dial's starting range with that of the unit.
  settings->SetData(std::move(data));
  return settings;
}

}  // namespace flow
