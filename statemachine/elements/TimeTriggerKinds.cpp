// The triggers decided in the app: "clock", "timer" and "limiter".
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/FieldHelpers.h"
#include "statemachine/elements/TimeTriggerDataHolders.h"
#include "ui/kit/Build.h"
#include "ui/widgets/ClockFace.h"
#include "ui/widgets/ClockMath.h"
#include "ui/widgets/RoundTimer.h"
#include "ui/widgets/WheelList.h"

// ---- clock

void ClockFields::Visit(XmlFieldVisitor& v) {
  v.Field("hours", hours);
  v.Field("minutes", minutes);
}

namespace {

class ClockTriggerDataHolder : public KindHolder<ClockTriggerXml, kNoElement> {
public:
  ClockTriggerDataHolder() { hours = 12; }
  // Fires while the device's local time is hours:minutes (and 2 s after that minute).
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override { return StateMachine::when::Clock{hours, minutes, true}; }

protected:
  // A tile made from the dock starts at the device's current local time; one read from a record
  // keeps the record's time, also when it wakes only after the reading.
  void Awake() override {
    if (fromRecord_) return;
    const int now = StateMachine::LocalMinuteOfDay();
    hours = now / 60;
    minutes = now % 60;
  }
  void Taken() override { fromRecord_ = true; }

private:
  bool fromRecord_ = false;
};

}  // namespace

// ---- timer

void TimerFields::Visit(XmlFieldVisitor& v) {
  v.Field("value", value);
  v.Field("value2", value2);
}

namespace {

class TimerTriggerDataHolder : public KindHolder<TimerTriggerXml, kNoElement> {
public:
  TimerTriggerDataHolder() { value = value2 = 30000; }
  // Fires `value` ms (or a random time between `value` and `value2`) after its state was entered
  // and stays fired until the state is entered again.
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override {
    return StateMachine::when::Timer{value / 1000.0, value2 / 1000.0, false};
  }
};

}  // namespace

// ---- limiter

void LimiterFields::Visit(XmlFieldVisitor& v) { v.Field("limit", limit); }

void LimiterTriggerDataHolder::SetLimit(int limit) {
  Fields::limit = limit;
  ShowRemaining(limit);
}

void LimiterTriggerDataHolder::ShowRemaining(int remain) { label = std::to_string(remain) + "/" + std::to_string(limit()); }

std::optional<StateMachine::TriggerValue> LimiterTriggerDataHolder::CompileTrigger() const {
  return StateMachine::when::Limiter{limit()};
}

// ---- panels

namespace {

using namespace fields;

// The clock (an analog face and two wheel lists, each following the other), the timer on its round
// dial with its units and random range, and the limiter.

using namespace fields;

constexpr float kDialMm = 34;

struct ClockParts {
  ClockFace* face = nullptr;
  WheelList* hours = nullptr;
  WheelList* minutes = nullptr;
};

ClockParts PartsOf(engine::GameObject* root) {
  if (!root) return {};
  ClockParts parts{.face = root->GetComponentInChildren<ClockFace>()};
  if (engine::GameObject* h = root->FindDeep("hoursScroll")) parts.hours = h->GetComponent<WheelList>();
  if (engine::GameObject* m = root->FindDeep("minutesScroll")) parts.minutes = m->GetComponent<WheelList>();
  return parts;
}

// Both show the holder's time; a change in one moves the other silently.
void ShowTime(const ClockParts& parts, int hours, int minutes) {
  if (parts.face && ClockMath::HourOf(parts.face->minutes()) * 60 + ClockMath::MinuteOf(parts.face->minutes()) != hours * 60 + minutes)
    parts.face->SetMinutes(static_cast<float>(hours * 60 + minutes));
  if (parts.hours && parts.hours->value() != hours) parts.hours->SetValue(hours);
  if (parts.minutes && parts.minutes->value() != minutes) parts.minutes->SetValue(minutes);
}

void SetTime(KindPanel& p, engine::GameObject* root, int hours, int minutes) {
  auto* h = p.Holder<ClockTriggerDataHolder>();
  if (p.quiet() || !h) return;
  h->hours = hours;
  h->minutes = minutes;
  ShowTime(PartsOf(root), hours, minutes);
  p.Edited();
}

Field ClockField() {
  Field f{.kind = FieldKind::Custom, .name = "clock"};
  f.inRows = true;
  f.build = [](engine::GameObject* parent, KindPanel& p) {
    engine::GameObject* root = kit::Group(parent, "clock", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandCross = false});
    ClockFace* face = ClockFace::Build(root, kDialMm - 8);
    engine::GameObject* lists = kit::Group(root, "Lists", {.axis = kit::Axis::Row, .spacingMm = 1, .expandCross = false});
    WheelList* hours = WheelList::Build(lists, {.name = "hoursScroll", .count = 24, .downward = true, .widthMm = 12});
    kit::Label(lists, {.name = "Colon", .text = kit::Text::Plain(":"), .style = kit::TextStyle::Value, .box = kit::Fixed(2, 8)});
    WheelList* minutes = WheelList::Build(lists, {.name = "minutesScroll", .count = 60, .downward = true, .widthMm = 12});
    engine::Ref<engine::GameObject> at = root->ref();
    engine::Ref<KindPanel> panel = p.handle();
    p.Keep(face->onTimeChanged.Subscribe([panel, at](int h, int m) {
      if (KindPanel* self = panel.Get()) SetTime(*self, at.Get(), h, m);
    }));
    p.Keep(hours->onValueChanged.Subscribe([panel, at](int h) {
      if (KindPanel* self = panel.Get())
        if (auto* holder = self->Holder<ClockTriggerDataHolder>()) SetTime(*self, at.Get(), h, holder->minutes);
    }));
    p.Keep(minutes->onValueChanged.Subscribe([panel, at](int m) {
      if (KindPanel* self = panel.Get())
        if (auto* holder = self->Holder<ClockTriggerDataHolder>()) SetTime(*self, at.Get(), holder->hours, m);
    }));
    return root;
  };
  f.fill = [](KindPanel& p, engine::GameObject* root) {
    if (auto* h = p.Holder<ClockTriggerDataHolder>()) ShowTime(PartsOf(root), h->hours, h->minutes);
  };
  return f;
}

RoundTimer* TimerOf(KindPanel& p) {
  const FieldView* v = p.View("timer");
  return v && v->root ? v->root->GetComponentInChildren<RoundTimer>() : nullptr;
}

Field TimerField() {
  Field f{.kind = FieldKind::Custom, .name = "timer"};
  f.build = [](engine::GameObject* parent, KindPanel& p) {
    RoundTimer* timer = RoundTimer::Build(parent, kDialMm);
    p.Keep(timer->onDurationChanged.Subscribe([panel = p.handle(), t = timer->ref<RoundTimer>()](int ms, int index) {
      KindPanel* self = panel.Get();
      RoundTimer* dial = t.Get();
      auto* h = self ? self->Holder<TimerTriggerDataHolder>() : nullptr;
      if (!dial || !h || self->quiet()) return;
      // In random mode each handle sets its end; otherwise the first handle sets both.
      if (dial->random()) {
        (index == 0 ? h->value : h->value2) = ms;
      } else {
        h->value = h->value2 = TimerDial::DurationOf(dial->dial->first(), dial->unit());
      }
      self->Edited();
    }));
    return timer->gameObject();
  };
  f.fill = [](KindPanel& p, engine::GameObject*) {
    auto* h = p.Holder<TimerTriggerDataHolder>();
    RoundTimer* timer = TimerOf(p);
    if (!h || !timer) return;
    // The unit the panel keeps, once chosen; the opening takes the times' own.
    if (p.state.count("unit")) {
      timer->SetUnit(TimerDial::Unit(p.state["unit"]), h->value, h->value2);
    } else {
      timer->Show(h->value, h->value2);
      p.state["unit"] = static_cast<int>(timer->unit());
    }
  };
  return f;
}

PanelForm TimerPanel() {
  Field unit{.kind = FieldKind::Choice, .name = "unit", .options = {"settings.unit_ms", "settings.unit_sec", "settings.unit_min"}};
  unit.get = [](KindPanel& p) { return static_cast<float>(p.state["unit"]); };
  unit.set = [](KindPanel& p, int v) {
    auto* h = p.Holder<TimerTriggerDataHolder>();
    RoundTimer* timer = TimerOf(p);
    if (!h || !timer) return;
    p.state["unit"] = v;
    // The handles move to the times in the new unit, which may step them to its grid.
    timer->SetUnit(TimerDial::Unit(v), h->value, h->value2);
  };
  Field random{.kind = FieldKind::Switch, .name = "randomToggle", .textKey = "settings.random"};
  random.get = [](KindPanel& p) {
    auto* h = p.Holder<TimerTriggerDataHolder>();
    return h && h->value != h->value2 ? 1.0f : 0.0f;
  };
  random.set = [](KindPanel& p, int on) {
    if (RoundTimer* timer = TimerOf(p)) timer->SetRandom(on != 0);
  };
  return PanelForm{.titleKey = "kind.trigger.timer", .fields = {TimerField(), unit, random}};
}


PanelForm LimiterPanel() {
  return {.titleKey = "kind.trigger.limiter",
          .fields = {Slider<LimiterTriggerDataHolder>("slider", "settings.limit", 1, 10, [](LimiterTriggerDataHolder& h) { return h.limit(); },
                                                      [](LimiterTriggerDataHolder& h, int v) { h.SetLimit(v); }, Unit("settings.unit.times"))}};
}

}  // namespace

// ---- rows

std::vector<KindEntry> smkinds::TimeTriggerKinds() {
  constexpr auto Time = kit::Kind::Time;
  return {
      TriggerKind<ClockTriggerDataHolder>({.key = "clock", .sprite = "trigger_clock", .textKey = "kind.trigger.clock", .kind = Time, .dock = DockGroup::Time, .form = PanelForm{.titleKey = "kind.trigger.clock", .fields = {ClockField()}}}),
      TriggerKind<TimerTriggerDataHolder>({.key = "timer", .sprite = "trigger_timer", .textKey = "kind.trigger.timer", .kind = Time, .dock = DockGroup::Time, .form = TimerPanel()}),
      TriggerKind<LimiterTriggerDataHolder>({.key = "limiter", .sprite = "trigger_limiter", .textKey = "kind.trigger.limiter", .kind = Time,
                                             .dock = DockGroup::Time, .form = LimiterPanel()}),
  };
}
