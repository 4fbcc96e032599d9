// The clock, the timer with its units and random range, and the limiter.
#include <cstdio>

#include "statemachine/elements/TimeTriggerDataHolders.h"
#include "statemachine/settings/FieldHelpers.h"
#include "statemachine/settings/KindPanels.h"
#include "statemachine/settings/TimerUnits.h"

namespace {

using namespace fields;
using Side = Catalogue::Side;

std::string TwoDigits(int v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}

Field TimerEnd(const char* name, const char* key, int TimerTriggerDataHolder::*end) {
  Field f{.kind = FieldKind::Slider, .name = name, .textKey = key, .min = 0, .max = 60};
  f.get = [end](FieldPanel& p) -> float {
    auto* h = p.Holder<TimerTriggerDataHolder>();
    return h ? static_cast<float>(TimerUnits::ToSlider(h->*end, TimerUnits::Unit(p.state["unit"]))) : 0.0f;
  };
  f.set = [end](FieldPanel& p, int v) {
    auto* h = p.Holder<TimerTriggerDataHolder>();
    if (!h) return;
    const int ms = TimerUnits::ToMs(v, TimerUnits::Unit(p.state["unit"]));
    h->*end = ms;
    if (!p.state["random"]) h->value2 = h->value = ms;
  };
  f.formatIn = [](FieldPanel& p, int v) { return TimerUnits::Text(v, TimerUnits::Unit(p.state["unit"])); };
  return f;
}

PanelForm TimerPanel() {
  Field unit{.kind = FieldKind::Choice, .name = "unit", .options = {"settings.unit_ms", "settings.unit_sec", "settings.unit_min"}};
  unit.get = [](FieldPanel& p) { return static_cast<float>(p.state["unit"]); };
  unit.set = [](FieldPanel& p, int v) {
    p.state["unit"] = v;
    p.Refill();
  };
  Field random{.kind = FieldKind::Switch, .name = "randomToggle", .textKey = "settings.random"};
  random.get = [](FieldPanel& p) { return static_cast<float>(p.state["random"]); };
  random.set = [](FieldPanel& p, int on) {
    auto* h = p.Holder<TimerTriggerDataHolder>();
    if (!h) return;
    p.state["random"] = on;
    const auto u = TimerUnits::Unit(p.state["unit"]);
    if (on) {
      // The two ends spread two steps on either side of the single time.
      const int v = TimerUnits::ToSlider(h->value, u);
      h->value = TimerUnits::ToMs(std::max(0, v - 2), u);
      h->value2 = TimerUnits::ToMs(std::min(60, v + 2), u);
    } else {
      h->value = h->value2 = (h->value + h->value2) / 2;
    }
    p.Refill();
  };
  PanelForm form{.titleKey = "kind.trigger.timer",
                 .fields = {unit, TimerEnd("value", "settings.after", &TimerTriggerDataHolder::value), random,
                            TimerEnd("value2", "settings.until", &TimerTriggerDataHolder::value2)}};
  form.open = [](FieldPanel& p) {
    auto* h = p.Holder<TimerTriggerDataHolder>();
    if (!h) return;
    p.state["unit"] = static_cast<int>(TimerUnits::For(h->value));
    p.state["random"] = h->value != h->value2;
  };
  form.edited = [](FieldPanel& p) { p.ShowRow("value2", p.state["random"] != 0); };
  return form;
}

}  // namespace

std::vector<KindPanel> TimePanels() {
  std::vector<KindPanel> out;
  out.push_back({Side::Trigger, "clock",
                 {.titleKey = "kind.trigger.clock",
                  .fields = {Slider<ClockTriggerDataHolder>("hours", "settings.hours", 0, 23, [](ClockTriggerDataHolder& h) { return h.hours; },
                                                            [](ClockTriggerDataHolder& h, int v) { h.hours = v; }, TwoDigits),
                             Slider<ClockTriggerDataHolder>("minutes", "settings.minutes", 0, 59, [](ClockTriggerDataHolder& h) { return h.minutes; },
                                                            [](ClockTriggerDataHolder& h, int v) { h.minutes = v; }, TwoDigits)}}});
  out.push_back({Side::Trigger, "timer", TimerPanel()});
  out.push_back({Side::Trigger, "limiter",
                 {.titleKey = "kind.trigger.limiter",
                  .fields = {Slider<LimiterTriggerDataHolder>("slider", "settings.limit", 1, 10, [](LimiterTriggerDataHolder& h) { return h.limit(); },
                                                              [](LimiterTriggerDataHolder& h, int v) { h.SetLimit(v); }, Unit("settings.unit.times"))}}});
  return out;
}
