/*
 * Shows durations in milliseconds as negative, clockwise angles on a RangeDial and turns handle
 * angles back into durations. The TimerDial functions do the arithmetic for a given unit;
 * RoundTimer keeps the current unit, which the conversions, the slider's step and the text share.
 * So ApplyUnit runs before angles are set. Wire supplies the dial's text and passes handle changes
 * on as durations.
 */
#include "ui/widgets/RoundTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ui/localization/Vocabulary.h"

namespace TimerDial {

// The limits belong to the smaller unit: 1000 is still milliseconds and 60000 still seconds, each
// a full turn.
Unit UnitFor(int ms) {
  if (ms > 60000) return Unit::Minutes;
  if (ms > 1000) return Unit::Seconds;
  return Unit::Milliseconds;
}

// 36 degrees stand for 100 ms, ten steps a turn; 6 degrees stand for one second or one minute,
// sixty a turn.
int Step(Unit unit) { return unit == Unit::Milliseconds ? 36 : 6; }

// Division drops the fraction toward zero: 1250 ms in seconds is -7500 / 1000 = -7 degrees.
int AngleOf(int ms, Unit unit) {
  const std::int64_t d = ms;  // 36 x a long time would not fit 32 bits
  switch (unit) {
    case Unit::Milliseconds: return static_cast<int>(-36 * d / 100);
    case Unit::Seconds: return static_cast<int>(-6 * d / 1000);
    case Unit::Minutes: return static_cast<int>(-6 * d / 60000);
  }
  return 0;
}

int DurationOf(float angle, Unit unit) {
  const double a = -static_cast<double>(angle);
  double ms = 0;
  switch (unit) {
    case Unit::Milliseconds: ms = a * 100 / 36; break;
    case Unit::Seconds: ms = a * 1000 / 6; break;
    case Unit::Minutes: ms = a * 60000 / 6; break;
  }
  // Rounds to the nearest millisecond, where a cast alone would cut off: -90 degrees in seconds
  // gives 15000.
  return static_cast<int>(std::nearbyint(ms));
}

int FromNumber(int v, Unit unit) {
  switch (unit) {
    case Unit::Milliseconds: return v;
    case Unit::Seconds: return v * 1000;
    case Unit::Minutes: return v * 60000;
  }
  return 0;
}

std::string Numbers(float first, float second, bool random, Unit unit) {
  const int a0 = static_cast<int>(first), a1 = static_cast<int>(second);
  // The larger angle is the shorter time, so it comes first: -120 and -60 in seconds read "10-20",
  // whichever handle holds which.
  const int hi = random ? std::max(a0, a1) : a0, lo = random ? std::min(a0, a1) : a0;
  auto shown = [unit](int a) { return unit == Unit::Milliseconds ? -a * 100 / 36 : -a / 6; };
  std::string text = std::to_string(shown(hi));
  if (random) text += "-" + std::to_string(shown(lo));
  return text;
}

const char* TextKey(Unit unit) {
  switch (unit) {
    case Unit::Milliseconds: return "settings.unit.ms";
    case Unit::Seconds: return "settings.unit.seconds";
    case Unit::Minutes: return "settings.unit.minutes";
  }
  return "settings.unit.seconds";
}

std::string Text(float first, float second, bool random, Unit unit) {
  std::string text = Zukiworks::Localization::Vocabulary::Instance().Item(TextKey(unit));
  // A text without the placeholder is returned unchanged.
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, Numbers(first, second, random, unit));
  return text;
}

}  // namespace TimerDial

void RoundTimer::Wire() {
  RangeDial* d = dial.Get();
  if (!d) return;
  // The unit is read at each call, so a change of unit needs a refresh but no new wiring.
  d->format = [self = ref<RoundTimer>()](float a, float b, bool random) {
    RoundTimer* t = self.Get();
    return t ? TimerDial::Text(a, b, random, t->unit_) : std::string();
  };
  subscription_ = d->onValueChanged.Subscribe([self = ref<RoundTimer>()](float angle, int index) {
    if (RoundTimer* t = self.Get()) t->onDurationChanged.Raise(TimerDial::DurationOf(angle, t->unit_), index);
  });
}

void RoundTimer::ApplyUnit(TimerDial::Unit unit) {
  unit_ = unit;
  if (RangeDial* d = dial.Get()) {
    // Two steps either side: 72 degrees for milliseconds, 12 for the other units.
    d->spread = 2.0f * static_cast<float>(TimerDial::Step(unit));
    if (auto* s = d->slider.Get()) s->integerStep = TimerDial::Step(unit);
  }
}

void RoundTimer::Show(int first, int second) {
  RangeDial* d = dial.Get();
  if (!d) return;
  // The first duration alone picks the unit, and both angles are worked out in it.
  ApplyUnit(TimerDial::UnitFor(first));
  if (first == second) {
    if (d->random()) d->SetRandom(false);
    d->SetSingle(static_cast<float>(TimerDial::AngleOf(first, unit_)));
  } else {
    // Switched before the values are set, because SetRandom moves the handles itself and SetRange
    // then puts them right.
    if (!d->random()) d->SetRandom(true);
    d->SetRange(static_cast<float>(TimerDial::AngleOf(first, unit_)), static_cast<float>(TimerDial::AngleOf(second, unit_)));
  }
  d->Refresh();
}

void RoundTimer::SetUnit(TimerDial::Unit unit, int first, int second) {
  RangeDial* d = dial.Get();
  if (!d) return;
  ApplyUnit(unit);
  // Sets both handles in either mode; in single mode the second value is stored but not shown.
  d->SetRange(static_cast<float>(TimerDial::AngleOf(first, unit_)), static_cast<float>(TimerDial::AngleOf(second, unit_)));
  d->Refresh();
}

void RoundTimer::SetRandom(bool on) {
  if (RangeDial* d = dial.Get()) d->SetRandom(on);
}

RoundTimer* RoundTimer::Build(engine::GameObject* parent, float sideMm) {
  // The range is one full clockwise turn from the top; ApplyUnit later replaces the step.
  RangeDial* d = RangeDial::Build(parent, {.name = "Timer", .sideMm = sideMm, .minValue = -360, .maxValue = 0, .step = 6});
  auto* timer = d->gameObject()->AddComponent<RoundTimer>();
  timer->dial = d->ref<RangeDial>();
  timer->Wire();
  return timer;
}
