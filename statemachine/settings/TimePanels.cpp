// The clock (an analog face and two wheel lists, each following the other), the timer on its round
// dial with its units and random range, and the limiter.
#include "statemachine/elements/TimeTriggerDataHolders.h"
#include "statemachine/settings/FieldHelpers.h"
#include "statemachine/settings/KindPanels.h"
#include "ui/kit/Build.h"
#include "ui/widgets/ClockFace.h"
#include "ui/widgets/ClockMath.h"
#include "ui/widgets/RoundTimer.h"
#include "ui/widgets/WheelList.h"

namespace {

using namespace fields;

constexpr float kDialMm = 34;

struct ClockParts {
  ClockFace* face = nullptr;
  WheelList* hours = nullptr;
  WheelList* minutes = nullptr;
};

// The widgets are found again from the root each time instead of being stored. The two names must
// match those given to WheelList::Build in ClockField; a part that is not found stays null and
// ShowTime skips it.
ClockParts PartsOf(engine::GameObject* root) {
  if (!root) return {};
  ClockParts parts{.face = root->GetComponentInChildren<ClockFace>()};
  if (engine::GameObject* h = root->FindDeep("hoursScroll")) parts.hours = h->GetComponent<WheelList>();
  if (engine::GameObject* m = root->FindDeep("minutesScroll")) parts.minutes = m->GetComponent<WheelList>();
  return parts;
}

// Both show the holder's time; a change in one moves the other silently.
void ShowTime(const ClockParts& parts, int hours, int minutes) {
  // The face counts in minutes since midnight, so 14:05 is 14 * 60 + 5 = 845. Each part is set
  // only when it shows another time, which leaves the widget the user is moving undisturbed.
  if (parts.face && ClockMath::HourOf(parts.face->minutes()) * 60 + ClockMath::MinuteOf(parts.face->minutes()) != hours * 60 + minutes)
    parts.face->SetMinutes(static_cast<float>(hours * 60 + minutes));
  if (parts.hours && parts.hours->value() != hours) parts.hours->SetValue(hours);
  if (parts.minutes && parts.minutes->value() != minutes) parts.minutes->SetValue(minutes);
}

// All three widgets' handlers end here. The holder is written first, then the widgets are brought
// into line, and Edited() is announced last. A quiet panel changes nothing, so filling the widgets
// does not count as an edit.
void SetTime(FieldPanel& p, engine::GameObject* root, int hours, int minutes) {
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
  f.build = [](engine::GameObject* parent, FieldPanel& p) {
    engine::GameObject* root = kit::Group(parent, "clock", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandCross = false});
    ClockFace* face = ClockFace::Build(root, kDialMm - 8);
    engine::GameObject* lists = kit::Group(root, "Lists", {.axis = kit::Axis::Row, .spacingMm = 1, .expandCross = false});
    WheelList* hours = WheelList::Build(lists, {.name = "hoursScroll", .count = 24, .downward = true, .widthMm = 12});
    kit::Label(lists, {.name = "Colon", .text = kit::Text::Plain(":"), .style = kit::TextStyle::Value, .box = kit::Fixed(2, 8)});
    WheelList* minutes = WheelList::Build(lists, {.name = "minutesScroll", .count = 60, .downward = true, .widthMm = 12});
    // The handlers below keep references to the root and the panel instead of raw pointers, and
    // look both up again when they run.
    engine::Ref<engine::GameObject> at = root->ref();
    engine::Ref<FieldPanel> panel = p.ref<FieldPanel>();
    p.Keep(face->onTimeChanged.Subscribe([panel, at](int h, int m) {
      if (FieldPanel* self = panel.Get()) SetTime(*self, at.Get(), h, m);
    }));
    // A wheel knows only its own half of the time, so the other half is taken from the holder:
    // with 14:05 stored, turning the hours to 16 gives 16:05.
    p.Keep(hours->onValueChanged.Subscribe([panel, at](int h) {
      if (FieldPanel* self = panel.Get())
        if (auto* holder = self->Holder<ClockTriggerDataHolder>()) SetTime(*self, at.Get(), h, holder->minutes);
    }));
    p.Keep(minutes->onValueChanged.Subscribe([panel, at](int m) {
      if (FieldPanel* self = panel.Get())
        if (auto* holder = self->Holder<ClockTriggerDataHolder>()) SetTime(*self, at.Get(), holder->hours, m);
    }));
    // The group around all the parts is returned, since PartsOf searches below it for the face and
    // both wheels.
    return root;
  };
  f.fill = [](FieldPanel& p, engine::GameObject* root) {
    if (auto* h = p.Holder<ClockTriggerDataHolder>()) ShowTime(PartsOf(root), h->hours, h->minutes);
  };
  return f;
}

// The name must match the one set in TimerField. The unit choice and the random switch reach the
// dial through this and do nothing when it returns null.
RoundTimer* TimerOf(FieldPanel& p) {
  const FieldView* v = p.View("timer");
  return v && v->root ? v->root->GetComponentInChildren<RoundTimer>() : nullptr;
}

Field TimerField() {
  Field f{.kind = FieldKind::Custom, .name = "timer"};
  f.build = [](engine::GameObject* parent, FieldPanel& p) {
    RoundTimer* timer = RoundTimer::Build(parent, kDialMm);
    p.Keep(timer->onDurationChanged.Subscribe([panel = p.ref<FieldPanel>(), t = timer->ref<RoundTimer>()](int ms, int index) {
      FieldPanel* self = panel.Get();
      RoundTimer* dial = t.Get();
      auto* h = self ? self->Holder<TimerTriggerDataHolder>() : nullptr;
      // A quiet panel is being filled, and its changes must not be written back to the holder.
      if (!dial || !h || self->quiet()) return;
      // In random mode each handle sets its end; otherwise the first handle sets both.
      if (dial->random()) {
        (index == 0 ? h->value : h->value2) = ms;
      } else {
        // The duration is worked out from the first handle's position and the current unit, not
        // from the ms argument. Both values are made equal because equal values are what marks a
        // timer as not random.
        h->value = h->value2 = TimerDial::DurationOf(dial->dial->first(), dial->unit());
      }
      self->Edited();
    }));
    return timer->gameObject();
  };
  f.fill = [](FieldPanel& p, engine::GameObject*) {
    auto* h = p.Holder<TimerTriggerDataHolder>();
    RoundTimer* timer = TimerOf(p);
    if (!h || !timer) return;
    // The unit the panel keeps, once chosen; the opening takes the times' own.
    if (p.state.count("unit")) {
      timer->SetUnit(TimerDial::Unit(p.state["unit"]), h->value, h->value2);
    } else {
      // On the first fill the dial picks a unit that suits the stored times. Recording it on the
      // next line makes later fills take the other branch, so the unit does not jump while the
      // user edits.
      timer->Show(h->value, h->value2);
      p.state["unit"] = static_cast<int>(timer->unit());
    }
  };
  return f;
}

PanelForm TimerPanel() {
  Field unit{.kind = FieldKind::Choice, .name = "unit", .options = {"settings.unit_ms", "settings.unit_sec", "settings.unit_min"}};
  // Reading the state with [] creates a missing entry as 0. Were this to run before the timer's
  // first fill, that fill would find a unit already present and use 0 instead of the one suited to
  // the times.
  unit.get = [](FieldPanel& p) { return static_cast<float>(p.state["unit"]); };
  unit.set = [](FieldPanel& p, int v) {
    auto* h = p.Holder<TimerTriggerDataHolder>();
    RoundTimer* timer = TimerOf(p);
    if (!h || !timer) return;
    // The unit belongs to the panel's state and not to the holder, and is recorded before the dial
    // changes so that a later fill uses the same one.
    p.state["unit"] = v;
    // The handles move to the times in the new unit, which may step them to its grid.
    timer->SetUnit(TimerDial::Unit(v), h->value, h->value2);
  };
  Field random{.kind = FieldKind::Switch, .name = "randomToggle", .textKey = "settings.random"};
  // As with the angles, random is not stored separately: it is on when the two times differ, for
  // example 1000 and 3000.
  random.get = [](FieldPanel& p) {
    auto* h = p.Holder<TimerTriggerDataHolder>();
    return h && h->value != h->value2 ? 1.0f : 0.0f;
  };
  random.set = [](FieldPanel& p, int on) {
    // This switches only the dial's mode; the times are written by the onDurationChanged handler
    // in TimerField.
    if (RoundTimer* timer = TimerOf(p)) timer->SetRandom(on != 0);
  };
  // TimerField stands before the unit choice because its fill sets the unit entry that the choice
  // reads.
  return PanelForm{.titleKey = "kind.trigger.timer", .fields = {TimerField(), unit, random}};
}

}  // namespace

// The clock and the timer use custom fields with their own build and fill functions, while the
// limiter needs just a standard slider from 1 to 10.
std::vector<KindPanel> TimePanels() {
  std::vector<KindPanel> out;
  out.push_back({&typeid(ClockTriggerDataHolder), {.titleKey = "kind.trigger.clock", .fields = {ClockField()}}});
  out.push_back({&typeid(TimerTriggerDataHolder), TimerPanel()});
  out.push_back({&typeid(LimiterTriggerDataHolder),
                 {.titleKey = "kind.trigger.limiter",
                  .fields = {Slider<LimiterTriggerDataHolder>("slider", "settings.limit", 1, 10, [](LimiterTriggerDataHolder& h) { return h.limit(); },
                                                              [](LimiterTriggerDataHolder& h, int v) { h.SetLimit(v); }, Unit("settings.unit.times"))}}});
  return out;
}
