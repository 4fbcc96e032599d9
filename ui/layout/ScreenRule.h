#pragma once
// The small-screen rule: a screen is small when its physical diagonal is at most 6.5 inches.

namespace ScreenRule {

constexpr float SmallDiagonalInches = 6.5f;

// sqrt((w / d)^2 + (h / d)^2) in inches for w x h pixels at d dots per inch; infinite for d = 0
// (an unknown density counts as a large screen).
float DiagonalInches(float widthPixels, float heightPixels, float dpi);
bool IsSmall(float widthPixels, float heightPixels, float dpi);

}  // namespace ScreenRule
