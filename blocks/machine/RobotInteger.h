#pragma once
// RobotInteger: the one conversion from a block's float input to an integer robot field.
//
// Every runtime block goes through it so the rules hold everywhere: NaN reads as 0 (then held
// in [lo, hi] like any number), "whole" truncates toward zero, "rounded" goes to the nearest integer with halves
// to even, and the result saturates into [lo, hi] instead of wrapping. Callers pass a `hi`
// below the field's endless code, so a large finite request never turns into an endless one.
#include <cstdint>

namespace ScratchMachine {

enum class Conversion { Whole, Rounded };

int RobotInteger(float value, Conversion conversion, int lo, int hi);

inline int Whole(float value, int lo, int hi) { return RobotInteger(value, Conversion::Whole, lo, hi); }
inline int Rounded(float value, int lo, int hi) { return RobotInteger(value, Conversion::Rounded, lo, hi); }

// Field limits of the action commands the blocks send.
namespace Field {
constexpr int ByteMax = 255;
constexpr int SignedWordMin = -32768;
constexpr int SignedWordMax = 32767;
constexpr int WordMax = 65535;
// Drive and motor distances: 65000 is endless; first-generation robots receive distance / 10
// rounded, where 64995 and up would round to the endless 6500.
constexpr int EndlessDistance = 65000;
constexpr int MaxDistanceSecondGeneration = 64999;
constexpr int MaxDistanceFirstGeneration = 64994;
// LED time with blink 0: 0xFFFF stays on for ever.
constexpr int MaxLedTime = 65534;
// LED blink count: 255 blinks for ever.
constexpr int MaxBlinkCount = 254;
// 8x8 matrix image time (ms): 65000 shows it for ever.
constexpr int MaxMatrixTime = 64999;
// Display image time (ms): 65535 shows it for ever.
constexpr int MaxDisplayTime = 65534;
// Matrix text repeats: more than 10 scroll for ever.
constexpr int MaxTextRepeat = 10;
// Display animation repeats: 255 plays for ever.
constexpr int MaxAnimationRepeat = 254;
}  // namespace Field

// Largest finite drive distance for the robot generation (`secondGeneration`: firmware major above 1).
inline int MaxDriveDistance(bool secondGeneration) {
  return secondGeneration ? Field::MaxDistanceSecondGeneration : Field::MaxDistanceFirstGeneration;
}

}  // namespace ScratchMachine
