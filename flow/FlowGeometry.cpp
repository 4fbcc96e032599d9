#include "flow/FlowGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace flow {

using engine::Vector2;

bool Circle::Contains(Vector2 p, float slack) const {
  if (radius < 0) return false;
  return (p - centre).SqrMagnitude() <= (radius + slack) * (radius + slack);
}

namespace {

Circle TwoPoint(Vector2 a, Vector2 b) { return {(a + b) * 0.5f, Vector2::Distance(a, b) * 0.5f}; }

struct Supported {
  Circle circle;
  CircleSupport support;
};

// Welzl's recursion over indexes into `p`: idx[0, support) are the points the circle must pass
// through, idx[offset, end) those still to place.
Supported Welzl(const std::vector<Vector2>& p, std::vector<int>& idx, int offset, int support) {
  if (support == 3 || offset == static_cast<int>(idx.size())) {
    Supported out;
    Vector2 through[3];
    for (int i = 0; i < support; ++i) through[i] = p[idx[i]], out.support.index[i] = idx[i];
    out.support.count = support;
    out.circle = CircleThrough(through, support);
    return out;
  }
  const int point = idx[offset];
  Supported c = Welzl(p, idx, offset + 1, support);
  if (c.circle.radius >= 0 && (p[point] - c.circle.centre).SqrMagnitude() <= c.circle.radius * c.circle.radius) return c;
  const int saved = idx[support];
  idx[support] = point;
  c = Welzl(p, idx, offset + 1, support + 1);
  idx[support] = saved;
  return c;
}

// Rounding may leave the circle's own support points a hair outside it: a millionth of the
// radius is let through.
bool Holds(const Circle& c, const std::vector<Vector2>& points) {
  if (c.radius < 0) return points.empty();
  const float r2 = c.radius * c.radius * (1 + 2e-6f) + 1e-12f;
  for (const Vector2& q : points)
    if (!((q - c.centre).SqrMagnitude() <= r2)) return false;
  return true;
}

}  // namespace

Circle CircleThrough(const Vector2* p, int count) {
  switch (count) {
    case 0: return {};
    case 1: return {p[0], 0};
    case 2: return TwoPoint(p[0], p[1]);
    default: break;
  }
  const float s[3] = {(p[1] - p[0]).SqrMagnitude(), (p[2] - p[1]).SqrMagnitude(), (p[0] - p[2]).SqrMagnitude()};
  for (int j = 0; j < 3; ++j)
    if (s[j] > s[(j + 1) % 3] + s[(j + 2) % 3]) return TwoPoint(p[j], p[(j + 1) % 3]);
  const Vector2 a = p[1] - p[0], b = p[2] - p[0];
  const float d = 2 * (a.x * b.y - a.y * b.x);
  // Nearly collinear (a right or flat triangle with rounding) or coincident points: the circle of
  // the longest side contains all three and stays finite.
  const float longest = std::max({s[0], s[1], s[2]});
  if (std::fabs(d) <= 1e-6f * std::max(longest, 1e-12f)) {
    const int j = static_cast<int>(std::max_element(s, s + 3) - s);
    return TwoPoint(p[j], p[(j + 1) % 3]);
  }
  const Vector2 o{(b.y * a.SqrMagnitude() - a.y * b.SqrMagnitude()) / d,
                  (a.x * b.SqrMagnitude() - b.x * a.SqrMagnitude()) / d};
  return {p[0] + o, o.Magnitude()};
}

Circle SmallestEnclosingCircle(std::vector<Vector2>& points) {
  CircleSupport none;
  std::vector<int> order;
  return SmallestEnclosingCircle(points, none, order);
}

Circle SmallestEnclosingCircle(const std::vector<Vector2>& points, CircleSupport& support, std::vector<int>& idx) {
  const int n = static_cast<int>(points.size());
  if (support.count >= 0 && support.count <= 3) {
    Vector2 through[3];
    bool valid = true;
    for (int i = 0; i < support.count; ++i) {
      valid = valid && support.index[i] >= 0 && support.index[i] < n;
      if (valid) through[i] = points[support.index[i]];
    }
    // The circle through some of the points that holds them all is the smallest: no circle
    // around all of them is smaller than the smallest around those few.
    if (valid && (support.count > 0 || n == 0)) {
      const Circle c = CircleThrough(through, support.count);
      if (Holds(c, points)) return c;
    }
  }
  idx.resize(points.size());
  for (int i = 0; i < n; ++i) idx[i] = i;
  // The recursion places the last points first: the old support there makes a circle near the new
  // one at once, and most other points then fall inside it without a search of their own.
  int last = n;
  for (int i = support.count - 1; i >= 0; --i) {
    const int at = support.index[i];
    if (at < 0 || at >= n) continue;
    const int where = static_cast<int>(std::find(idx.begin(), idx.begin() + last, at) - idx.begin());
    if (where < last) std::swap(idx[static_cast<std::size_t>(where)], idx[static_cast<std::size_t>(--last)]);
  }
  const Supported found = Welzl(points, idx, 0, 0);
  support = found.support;
  return found.circle;
}

float PoleRadius(int actions) {
  switch (actions) {
    case 4: return 28.994947f;
    case 5: return 49.091118f;
    case 6: return 70.0f;
    default: return 0;
  }
}

Vector2 BoundaryPoint(Vector2 direction, float radius) { return direction.Normalized() * radius; }

Vector2 Rotate(Vector2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

ArcLines ArrowArcs(float length, float beta, float gap) {
  ArcLines out;
  const float h = length / 2;
  if (!(h > gap) || !(beta > 0)) return out;  // also refuses NaN
  const float r = h / std::sin(beta);
  const float alpha = std::asin(std::clamp((gap / 2) / r, -1.0f, 1.0f));
  const int n = static_cast<int>(std::floor(h)) / 10;
  out.radius = r;
  if (n < 2) return out;  // a line needs two points
  out.left.reserve(n);
  for (int i = 0; i < n; ++i) {
    const float theta = (1.5707964f - beta) + (beta - alpha) * static_cast<float>(i) / static_cast<float>(n - 1);
    out.left.push_back({-r * std::cos(theta), r * (std::sin(theta) - std::cos(beta))});
  }
  out.right.reserve(n);
  for (int i = 0; i < n; ++i) {
    const Vector2 p = out.left[n - 1 - i];
    out.right.push_back({-p.x, p.y});
  }
  out.height = out.right.front().y;
  return out;
}

Vector2 TriggerPosition(int i, int n, bool orOperator) {
  const float x = static_cast<float>(i) - static_cast<float>(n - 1) / 2;
  return orOperator ? Vector2{kTriggerSpacingX * x, 0} : Vector2{0, kTriggerSpacingY * x};
}

Vector2 Repulsion(Vector2 d) {
  const float m = d.Magnitude();
  if (!(m >= 1e-3f) || m >= kMinDistance) return {};
  const float c = (kMinDistance - m) * 500;
  return d * (c / m);
}

}  // namespace flow
