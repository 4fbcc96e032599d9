#pragma once
// RoundTimer : engine::Component. A duration, or a random range of two, set on a RangeDial: one
// turn is 1000 ms, 60 s or 60 min by the unit chosen; the angle grows clockwise (negative degrees)
// with the time. The unit only changes how the times are shown and stepped, not the times.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/RangeDial.h"

namespace TimerDial {

enum class Unit : int { Milliseconds = 0, Seconds = 1, Minutes = 2 };

// The unit a time opens in: minutes above 60000 ms, seconds above 1000 ms, else milliseconds.
Unit UnitFor(int ms);
// Degrees of one slider step: 36 (100 ms) or 6 (one second or minute).
int Step(Unit unit);
// The handle angle of a duration, truncated towards zero: -36 x ms / 100, -6 x ms / 1000, -6 x ms / 60000.
int AngleOf(int ms, Unit unit);
// The duration of an angle, to the nearest millisecond (halves to even).
int DurationOf(float angle, Unit unit);
// A typed number in the unit, in milliseconds.
int FromNumber(int v, Unit unit);
// The numbers of the middle text: the smaller time first; in random mode "28-32".
std::string Numbers(float first, float second, bool random, Unit unit);
// The vocabulary key of the unit's text ("{0} sec").
const char* TextKey(Unit unit);
std::string Text(float first, float second, bool random, Unit unit);

}  // namespace TimerDial

class RoundTimer : public engine::Component {
public:
  engine::Ref<RangeDial> dial;

  // A duration of handle 0 or 1 in milliseconds, whenever that handle changes.
  engine::Event<int, int> onDurationChanged;  // ms, handle index

  TimerDial::Unit unit() const { return unit_; }
  bool random() const { return dial && dial->random(); }
  // Shows the times: the unit they open in, one handle or (when they differ) the range.
  void Show(int first, int second);
  // A new unit: the step follows and the handles are set again to the times in it.
  void SetUnit(TimerDial::Unit unit, int first, int second);
  void SetRandom(bool on);

  // A dial under `parent` with a RoundTimer on it.
  static RoundTimer* Build(engine::GameObject* parent, float sideMm);

protected:
  void OnDestroy() override { subscription_.Reset(); }

private:
  void Wire();
  void ApplyUnit(TimerDial::Unit unit);
  TimerDial::Unit unit_ = TimerDial::Unit::Seconds;
  engine::Subscription subscription_;
};
