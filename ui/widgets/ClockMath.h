#pragma once
// The arithmetic of the clock widgets, apart from their scene objects so that tables can check it:
// the analog face's time of day in minutes, its hands and its turning strip; the wheel lists'
// items, which may run downwards (23 at the top, 0 at the bottom).
#include <string>

namespace ClockMath {

constexpr float MinutesPerDay = 1440;

// v wrapped into 0 <= v < 1440.
float WrapMinutes(float v);
// The whole hour and minute of a time of day in minutes (wrapped first).
int HourOf(float v);
int MinuteOf(float v);
// Turns of the hands about the screen's normal, in degrees: negative, so growing time runs clockwise.
float HourHandDegrees(float v);
float MinuteHandDegrees(float v);
// "07:05".
std::string TimeText(int hours, int minutes);
// The strip's vertical offset: the time taken back into one period of the strip, downwards.
float StripOffset(float v, float period);

// Item `index` of a list of `count` numbers, and back; a downward list shows count - 1 first.
int WheelValue(int index, int count, bool downward);
int WheelIndex(int value, int count, bool downward);

}  // namespace ClockMath
