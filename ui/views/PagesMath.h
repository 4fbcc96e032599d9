#pragma once
// The pager's arithmetic: page placement, the stretching indicator and the release target.
#include <vector>

namespace PagesMath {

// Page position p = offset / width limited to 0..n - 1 (0 for a pager without width or pages).
float PagePosition(float offset, float width, int pageCount);

// Local x of dot i of n: two dot widths apart, centred.
float DotX(int i, int n, float dotWidth);

struct Span {
  float left = 0, right = 0;
};
// Indicator ends at page position p between the dots at `dotsX`: in the first half of a change the
// right end runs to the next dot, in the second half the left end follows.
Span IndicatorSpan(float p, const std::vector<float>& dotsX);

// Release target offset: the nearest page (halves to even), one page further in the direction of a
// flick faster than `swipeThreshold` units per second when the nearest page lies behind the flick,
// limited to the first and last page.
float ReleaseTarget(float offset, float width, int pageCount, float speed, float swipeThreshold);

}  // namespace PagesMath
