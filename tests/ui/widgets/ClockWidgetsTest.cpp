// The clock widgets: the analog face's time, hands and drags, the wheel lists' items, and the round
// timer's units, angles and texts, as tables.
#include <gtest/gtest.h>

#include <vector>

#include "ui/WidgetKit.h"
#include "ui/widgets/ClockFace.h"
#include "ui/widgets/ClockMath.h"
#include "ui/widgets/RoundTimer.h"
#include "ui/widgets/WheelList.h"

namespace {

using TimerDial::Unit;

// An empty subclass is enough to give the widget tests a suite of their own. The tests of plain
// functions use other suite names, since googletest does not allow TEST and TEST_F to share one.
class ClockWidgetsTest : public uitest::WidgetTest {};

}  // namespace

// Minutes of the day go in unwrapped and come out within 0 to 1440: -60 becomes 1380, 23:00. The
// hour hand turns half a degree a minute and starts again after 720 minutes, so 1380 gives -(1380
// - 720) / 2 = -330. The minute hand turns six degrees a minute within the hour. Both are negative
// because clockwise is a negative turn.
TEST(ClockMathTest, TimesOfTheDayWrapIntoOneDayAndTurnTheHands) {
  struct Row {
    float v;
    float wrapped;
    int h, m;
    float hourDeg, minuteDeg;
    const char* text;
  };
  const Row rows[] = {
      {0, 0, 0, 0, 0, -0.0f, "00:00"},
      {425, 425, 7, 5, -212.5f, -30, "07:05"},
      {1439.5f, 1439.5f, 23, 59, -359.75f, -357, "23:59"},
      {1440, 0, 0, 0, 0, 0, "00:00"},
      {-60, 1380, 23, 0, -330, 0, "23:00"},
      {-1, 1439, 23, 59, -359.5f, -354, "23:59"},
      {2900, 20, 0, 20, -10, -120, "00:20"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.v);
    const float w = ClockMath::WrapMinutes(r.v);
    EXPECT_FLOAT_EQ(w, r.wrapped);
    // The hour and minute are asked with the raw value, so these two have to wrap by themselves;
    // the hands below get the wrapped one.
    EXPECT_EQ(ClockMath::HourOf(r.v), r.h);
    EXPECT_EQ(ClockMath::MinuteOf(r.v), r.m);
    EXPECT_NEAR(ClockMath::HourHandDegrees(w), r.hourDeg, 1e-3);
    EXPECT_NEAR(ClockMath::MinuteHandDegrees(w), r.minuteDeg, 1e-3);
    EXPECT_EQ(ClockMath::TimeText(r.h, r.m), r.text);
  }
  // The strip moves back by the remainder within its period: 95 = 2 * 40 + 15, hence -15.
  EXPECT_FLOAT_EQ(ClockMath::StripOffset(95, 40), -15);
  EXPECT_FLOAT_EQ(ClockMath::StripOffset(95, 0), 0) << "a strip without a period stays";
}

// A downward wheel counts from count - 1 at index 0, so index 54 of 60 shows 59 - 54 = 5. An index
// beyond either end is held at the nearest row: 40 of 24 acts as 23 and shows 0, and -3 acts as 0.
TEST(ClockMathTest, DownwardWheelsShowTheLargestNumberFirst) {
  struct Row {
    int count;
    bool downward;
    int index, value;
  };
  const Row rows[] = {{24, true, 0, 23}, {24, true, 23, 0}, {60, true, 54, 5}, {60, false, 7, 7}, {24, true, 40, 0}, {24, false, -3, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(ClockMath::WheelValue(r.index, r.count, r.downward), r.value);
    // The way back is checked just for real indices. A clamped one shares its number with the end
    // row, so the number cannot lead back to it.
    if (r.index >= 0 && r.index < r.count) {
      EXPECT_EQ(ClockMath::WheelIndex(r.value, r.count, r.downward), r.index);
    }
  }
}

// One screen unit of vertical drag is one minute, with up going back in time: 30 - 90 = -60 wraps
// to 23:00, and 1430 + 15 = 1445 wraps to 00:05.
TEST_F(ClockWidgetsTest, DraggingTheFaceMovesTheTimeAMinuteAUnit) {
  struct Row {
    float start;
    float dy;  // screen units, up positive
    const char* shown;
    int h, m;
  };
  const Row rows[] = {
      {30, 90, "23:00", 23, 0},     // up turns the time back, across midnight
      {1430, -15, "00:05", 0, 5},   // down turns it on
      {720, -65, "13:05", 13, 5},
      {425, 0, "07:05", 7, 5},
  };
  auto* body = Box("Face", canvasObject, {0, 0}, {200, 200});
  auto* hour = Box("Hour", body->gameObject(), {0, 0}, {4, 60});
  auto* minute = Box("Minute", body->gameObject(), {0, 0}, {2, 90});
  auto* face = body->gameObject()->AddComponent<ClockFace>();
  face->hourHand = hour;
  face->minuteHand = minute;
  auto* text = engine::GameObject::CreateWith<engine::RectTransform>("Time", body->gameObject());
  face->time = text->AddComponent<engine::Text>();
  std::vector<std::pair<int, int>> told;
  auto sub = face->onTimeChanged.Subscribe([&](int h, int m) { told.emplace_back(h, m); });
  Step();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.shown);
    face->SetMinutes(r.start);
    Drag({400, 300}, {400, 300 + r.dy});
    MouseUp({400, 300 + r.dy});
    EXPECT_EQ(face->time->text(), r.shown);
    ASSERT_FALSE(told.empty());
    // The list is not cleared between rows, so the last entry is the one that counts. Even the row
    // without movement has to tell its time, as the row before left (13, 5) at the end.
    EXPECT_EQ(told.back(), std::make_pair(r.h, r.m));
    // The hand's angle is negative while the transform's is compared within 0 to 360, so -30
    // degrees for 07:05 is expected as 330.
    EXPECT_NEAR(minute->localEulerZ(), engine::Repeat(ClockMath::MinuteHandDegrees(face->minutes()), 360), 1e-2);
  }
}

TEST_F(ClockWidgetsTest, AWheelListSetByCodeIsSilentAndADragToAnotherNumberTellsIt) {
  WheelList* hours = WheelList::Build(canvasObject, {.name = "Hours", .count = 24, .downward = true});
  std::vector<int> told;
  auto sub = hours->onValueChanged.Subscribe([&](int v) { told.push_back(v); });
  Step(2);
  hours->SetValue(7);
  // Gives the list time to come to rest, so the row's position below is the final one.
  Seconds(0.5);
  EXPECT_EQ(hours->value(), 7);
  EXPECT_TRUE(told.empty()) << "a value set by code is not an edit";
  auto* content = hours->snap->scrollRect()->content.Get();
  auto* row = content->gameObject()->child(16);  // 23 - 7
  EXPECT_NEAR(row->transform().position().y, hours->transform().position().y, 0.5f) << "the chosen number sits in the middle";

  // A drag down by two rows shows two numbers higher (the list runs downwards).
  const float rowHeight = content->sizeDelta().y / 24;
  engine::Vector2 middle{400, 300};
  middle.y = hours->transform().position().y;
  middle.x = hours->transform().position().x;
  // Two rows down brings index 16 - 2 = 14 to the middle, and 23 - 14 = 9.
  Drag(middle, middle + engine::Vector2{0, -2 * rowHeight}, 8);
  Step(20);  // held still, so the list does not fly on
  MouseUp(middle + engine::Vector2{0, -2 * rowHeight});
  Seconds(1);
  EXPECT_EQ(hours->value(), 9);
  ASSERT_FALSE(told.empty());
  // The last value told is what matters; whether the numbers passed on the way are told too is
  // left open.
  EXPECT_EQ(told.back(), 9);
}

// A full turn is 60 minutes, 60 seconds or 1000 milliseconds, and angles run negative. A duration
// opens in the smallest unit whose single turn holds it, the full turn included: 60000 ms is still
// -360 in seconds, while 60001 ms goes to minutes and truncates to -6.
TEST(TimerDialTest, UnitsAnglesDurationsAndTexts) {
  struct Row {
    int ms;
    Unit unit;  // the unit it opens in
    int angle;
    const char* numbers;
  };
  const Row rows[] = {
      {30000, Unit::Seconds, -180, "30"}, {60000, Unit::Seconds, -360, "60"}, {60001, Unit::Minutes, -6, "1"},
      {1000, Unit::Milliseconds, -360, "1000"}, {1001, Unit::Seconds, -6, "1"}, {500, Unit::Milliseconds, -180, "500"},
      {0, Unit::Milliseconds, 0, "0"}, {150, Unit::Milliseconds, -54, "150"}, {3600000, Unit::Minutes, -360, "60"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ms);
    EXPECT_EQ(TimerDial::UnitFor(r.ms), r.unit);
    EXPECT_EQ(TimerDial::AngleOf(r.ms, r.unit), r.angle);
    EXPECT_EQ(TimerDial::Numbers(static_cast<float>(r.angle), 0, false, r.unit), r.numbers);
  }
  // Durations of angles to the nearest millisecond; the angle of a duration truncates.
  EXPECT_EQ(TimerDial::DurationOf(-192, Unit::Seconds), 32000);
  EXPECT_EQ(TimerDial::DurationOf(-1, Unit::Milliseconds), 3);  // 2.78
  EXPECT_EQ(TimerDial::DurationOf(-6, Unit::Minutes), 60000);
  // 1.999 s is 11.994 degrees, cut to 11 and not rounded to 12.
  EXPECT_EQ(TimerDial::AngleOf(1999, Unit::Seconds), -11);
  // The time multiplied by 360 no longer fits 32 bits, so the calculation needs a wider type
  // before it divides by 1000.
  EXPECT_EQ(TimerDial::AngleOf(2147483647, Unit::Milliseconds), -773094112) << "no overflow on a long time";
  EXPECT_EQ(TimerDial::Numbers(-192, -168, true, Unit::Seconds), "28-32");
  EXPECT_EQ(TimerDial::Numbers(-168, -192, true, Unit::Seconds), "28-32") << "the smaller time first";
  EXPECT_EQ(TimerDial::FromNumber(3, Unit::Minutes), 180000);
  EXPECT_EQ(TimerDial::FromNumber(3, Unit::Seconds), 3000);
  EXPECT_EQ(TimerDial::FromNumber(3, Unit::Milliseconds), 3);
  // A step is a round amount of time, not a fixed angle: 36 degrees are 100 ms, 6 degrees are one
  // minute.
  EXPECT_EQ(TimerDial::Step(Unit::Milliseconds), 36);
  EXPECT_EQ(TimerDial::Step(Unit::Minutes), 6);
}

// One timer goes through the whole sequence, so each block starts from the angles and unit that
// the block before left. Reordering them changes the expected numbers.
TEST_F(ClockWidgetsTest, TheRoundTimerOpensInItsUnitAndSpreadsARandomRange) {
  RoundTimer* timer = RoundTimer::Build(canvasObject, 34);
  std::vector<std::pair<int, int>> told;  // ms, handle
  auto sub = timer->onDurationChanged.Subscribe([&](int ms, int i) { told.emplace_back(ms, i); });
  Step();
  timer->Show(30000, 30000);
  EXPECT_EQ(timer->unit(), Unit::Seconds);
  EXPECT_FLOAT_EQ(timer->dial->first(), -180);
  EXPECT_EQ(timer->dial->text->text(), "30 sec");
  EXPECT_FALSE(timer->dial->secondHandle->activeSelf());
  EXPECT_NEAR(timer->dial->pie->fillAmount(), 0.5f, 1e-4);

  // Drops whatever Show may have told, so the exact comparison below covers SetRandom alone.
  told.clear();
  // The single time at -180 is spread by 12 degrees each way. At 6 degrees a second that makes 32
  // s for handle 0 and 28 s for handle 1, told in that order.
  timer->SetRandom(true);
  EXPECT_FLOAT_EQ(timer->dial->first(), -192);
  EXPECT_FLOAT_EQ(timer->dial->second(), -168);
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{32000, 0}, {28000, 1}}));
  EXPECT_EQ(timer->dial->text->text(), "28-32 sec");
  EXPECT_TRUE(timer->dial->secondHandle->activeSelf());
  // The pie now covers the 24 degrees between the handles instead of the part from zero.
  EXPECT_NEAR(timer->dial->pie->fillAmount(), 24.0f / 360, 1e-4);
  EXPECT_NEAR(timer->dial->pie->transform().localEulerZ(), 360 - 168, 1e-2) << "turned to the larger angle";

  timer->SetRandom(false);
  EXPECT_FLOAT_EQ(timer->dial->first(), -180) << "joined in the middle";
  EXPECT_EQ(timer->dial->text->text(), "30 sec");

  timer->SetUnit(Unit::Milliseconds, 500, 500);
  EXPECT_FLOAT_EQ(timer->dial->first(), -180);
  EXPECT_EQ(timer->dial->text->text(), "500 ms");
  EXPECT_EQ(timer->dial->slider->integerStep, 36);

  // Show picks the unit afresh from the duration, replacing the milliseconds set above.
  timer->Show(60001, 60001);
  EXPECT_EQ(timer->unit(), Unit::Minutes);
  EXPECT_FLOAT_EQ(timer->dial->first(), -6);
  timer->Show(60000, 60000);
  // A full turn stays -360; wrapped to 0 it would read as no time at all.
  EXPECT_FLOAT_EQ(timer->dial->first(), -360);
}
