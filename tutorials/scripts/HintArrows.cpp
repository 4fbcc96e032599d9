#include "tutorials/scripts/HintArrows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace tutorials {

using engine::Vector2;

ArrowQuad HintArrowQuad(Vector2 foot, Vector2 target, float offset, float widthPerLength) {
  const Vector2 d = target - foot;
  const float length = std::max(0.0f, d.Magnitude() - offset);
  const Vector2 along = d.Normalized() * length;
  const Vector2 across = Vector2{-d.y, d.x}.Normalized() * (length * widthPerLength / 2);
  return {foot - across, foot + along - across, foot + along + across, foot + across};
}

float ArrowShownLength(Vector2 foot, Vector2 target, float offset, Vector2 size) {
  const Vector2 d = target - foot;
  const float length = std::max(0.0f, d.Magnitude() - offset);
  const Vector2 u = d.Normalized();
  // Where the arrow's middle line leaves the bubble.
  float out = std::numeric_limits<float>::infinity();
  if (u.y > 1e-6f) out = std::min(out, (size.y / 2 - foot.y) / u.y);
  if (u.y < -1e-6f) out = std::min(out, (size.y / 2 + foot.y) / -u.y);
  if (u.x > 1e-6f) out = std::min(out, (size.x / 2 - foot.x) / u.x);
  if (u.x < -1e-6f) out = std::min(out, (size.x / 2 + foot.x) / -u.x);
  if (!std::isfinite(out)) out = 0;
  return std::max(0.0f, length - std::max(0.0f, out));
}

float QuadSeparation(const ArrowQuad& a, const ArrowQuad& b) {
  float best = -std::numeric_limits<float>::infinity();
  for (const ArrowQuad* q : {&a, &b})
    for (std::size_t i = 0; i < q->size(); ++i) {
      const Vector2 edge = (*q)[(i + 1) % q->size()] - (*q)[i];
      const Vector2 axis = Vector2{-edge.y, edge.x}.Normalized();
      if (axis.SqrMagnitude() < 0.5f) continue;  // a collapsed side names no axis
      float a0 = std::numeric_limits<float>::infinity(), a1 = -a0, b0 = a0, b1 = -a0;
      for (const Vector2 p : a) a0 = std::min(a0, Vector2::Dot(p, axis)), a1 = std::max(a1, Vector2::Dot(p, axis));
      for (const Vector2 p : b) b0 = std::min(b0, Vector2::Dot(p, axis)), b1 = std::max(b1, Vector2::Dot(p, axis));
      best = std::max(best, std::max(b0 - a1, a0 - b1));
    }
  return best;
}

std::vector<Vector2> SpreadArrowFeet(const std::vector<Vector2>& targets, Vector2 size, float offset, float widthPerLength) {
  const std::size_t n = targets.size();
  std::vector<float> slots(n);
  // Evenly from near the bubble's left end to near its right end: the wider apart the feet, the
  // further apart arrows towards targets in almost one line stay.
  for (std::size_t k = 0; k < n; ++k) slots[k] = n > 1 ? size.x * 0.8f * (static_cast<float>(k) / static_cast<float>(n - 1) - 0.5f) : 0;
  // On the edge facing the target (a target level with the bubble: at its own height).
  const auto foot = [&](float x, Vector2 target) { return Vector2{x, std::clamp(target.y, -size.y / 2, size.y / 2)}; };
  // Targets leftmost first take the feet leftmost first, unless another order parts the arrows
  // further: every order is tried (a hint points at three targets at most).
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) { return targets[i].x < targets[j].x; });
  std::vector<Vector2> best(n);
  float bestGap = -std::numeric_limits<float>::infinity();
  std::vector<std::size_t> tried = order;
  std::sort(tried.begin(), tried.end());
  const auto score = [&](const std::vector<std::size_t>& o) {
    std::vector<ArrowQuad> quads(n);
    std::vector<bool> drawn(n);
    for (std::size_t k = 0; k < n; ++k) {
      const Vector2 at = foot(slots[k], targets[o[k]]);
      quads[o[k]] = HintArrowQuad(at, targets[o[k]], offset, widthPerLength);
      drawn[o[k]] = (targets[o[k]] - at).Magnitude() > offset;
    }
    float gap = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        if (drawn[i] && drawn[j]) gap = std::min(gap, QuadSeparation(quads[i], quads[j]));
    return gap;
  };
  const auto take = [&](const std::vector<std::size_t>& o) {
    const float gap = score(o);
    if (gap <= bestGap) return;
    bestGap = gap;
    for (std::size_t k = 0; k < n; ++k) best[o[k]] = foot(slots[k], targets[o[k]]);
  };
  take(order);  // first, so that it wins a tie
  do {
    take(tried);
  } while (std::next_permutation(tried.begin(), tried.end()));
  return best;
}

}  // namespace tutorials
