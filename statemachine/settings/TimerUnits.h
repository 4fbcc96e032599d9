#pragma once
// The timer panel's units: a slider of 0 to 60 steps in tenths of a second, seconds or minutes.
#include <string>

namespace TimerUnits {

enum class Unit : int { Tenths = 0, Seconds = 1, Minutes = 2 };

// The unit a time opens in: minutes above 60 s, seconds above 1 s, else tenths.
Unit For(int ms);
int StepMs(Unit unit);
// Slider steps for a time (truncated) and the time of a number of steps.
int ToSlider(int ms, Unit unit);
int ToMs(int steps, Unit unit);
// "500 ms", "30 sec", "2 min".
std::string Text(int steps, Unit unit);

}  // namespace TimerUnits
