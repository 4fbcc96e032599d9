#include "tutorials/scripts/HintArrows.h"

#include <algorithm>
#include <cmath>
#include <functional>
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

ArrowQuad BoxQuad(Vector2 min, Vector2 max) { return {min, Vector2{max.x, min.y}, max, Vector2{min.x, max.y}}; }

namespace {

// Whether the convex quad `q` holds the point `p` (either winding).
bool Holds(const ArrowQuad& q, Vector2 p) {
  int sign = 0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    const Vector2 a = q[i], b = q[(i + 1) % q.size()];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (s != 0 && sign != 0 && s != sign) return false;
    if (s != 0) sign = s;
  }
  return true;
}

// How well one choice of feet serves: fewer faults first (an arrow over another state, one that
// hardly shows beyond the bubble, two arrows over one another), then arrows further apart.
struct Score {
  int faults = std::numeric_limits<int>::max();
  float gap = -std::numeric_limits<float>::infinity();
  bool Beats(const Score& o) const { return faults != o.faults ? faults < o.faults : gap > o.gap; }
};

}  // namespace

ArrowFeet SpreadArrowFeet(const std::vector<Vector2>& targets, Vector2 size, float offset, float widthPerLength, float leastShown,
                          const std::vector<ArrowQuad>& boxes) {
  const std::size_t n = targets.size();
  // On the edge facing the target (a target level with the bubble: at its own height).
  const auto foot = [&](float x, Vector2 target) { return Vector2{x, std::clamp(target.y, -size.y / 2, size.y / 2)}; };
  const auto score = [&](const std::vector<float>& xs) {
    std::vector<ArrowQuad> quads(n);
    std::vector<bool> drawn(n);
    Score s{0, std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < n; ++i) {
      const Vector2 at = foot(xs[i], targets[i]);
      quads[i] = HintArrowQuad(at, targets[i], offset, widthPerLength);
      drawn[i] = (targets[i] - at).Magnitude() > offset;
      if (ArrowShownLength(at, targets[i], offset, size) < leastShown) ++s.faults;
      if (!drawn[i]) continue;
      for (const ArrowQuad& box : boxes)
        if (!Holds(box, targets[i]) && QuadSeparation(quads[i], box) <= 0) {
          ++s.faults;
          break;
        }
    }
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        if (drawn[i] && drawn[j]) {
          const float apart = QuadSeparation(quads[i], quads[j]);
          if (apart <= 0) ++s.faults;
          s.gap = std::min(s.gap, apart);
        }
    return s;
  };
  ArrowFeet best;
  best.feet.resize(n);
  Score bestScore;
  std::vector<float> xs(n);
  const auto take = [&] {
    const Score s = score(xs);
    if (!s.Beats(bestScore)) return;
    bestScore = s;
    for (std::size_t i = 0; i < n; ++i) best.feet[i] = foot(xs[i], targets[i]);
  };
  // Evenly from near the bubble's left end to near its right end: the wider apart the feet, the
  // further apart arrows towards targets in almost one line stay. `slots` such places, each taken
  // by one target; every way of giving them out is tried (a hint points at three targets at most).
  const auto tryAll = [&](std::size_t slots, float span) {
    std::vector<float> at(slots);
    for (std::size_t k = 0; k < slots; ++k)
      at[k] = slots > 1 ? size.x * span * (static_cast<float>(k) / static_cast<float>(slots - 1) - 0.5f) : 0;
    // Targets leftmost first take the feet leftmost first, unless another order serves better: that
    // order is tried first, so that it wins a tie.
    std::vector<std::size_t> byX(n);
    std::iota(byX.begin(), byX.end(), 0);
    std::sort(byX.begin(), byX.end(), [&](std::size_t i, std::size_t j) { return targets[i].x < targets[j].x; });
    if (slots == n) {
      for (std::size_t k = 0; k < n; ++k) xs[byX[k]] = at[k];
      take();
    }
    // Every injective choice of slots, in order.
    const std::function<void(std::size_t, std::vector<bool>&)> choose = [&](std::size_t i, std::vector<bool>& used) {
      if (i == n) {
        take();
        return;
      }
      for (std::size_t k = 0; k < slots; ++k) {
        if (used[k]) continue;
        used[k] = true;
        xs[i] = at[k];
        choose(i + 1, used);
        used[k] = false;
      }
    };
    std::vector<bool> used(slots, false);
    choose(0, used);
  };
  tryAll(n, 0.8f);
  // An arrow over another state, or another fault: the feet may stand anywhere along the edge,
  // closer together, and at last out to its ends (a narrow bubble, as a phone's in its corner,
  // leaves a far target's arrow no other way past a state).
  for (const float span : {0.8f, 0.96f})
    if (bestScore.faults > 0 && n > 0) tryAll(std::max<std::size_t>(9, n), span);
  best.faults = bestScore.faults;
  return best;
}

}  // namespace tutorials
