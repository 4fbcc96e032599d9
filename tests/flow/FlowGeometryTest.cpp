// The flow drawing's geometry: the smallest enclosing circle and its degenerate cases, the pole
// radii, the arrow's arcs and the places of its triggers, the push between linked states.
#include "flow/FlowGeometry.h"

#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <random>

namespace {

using engine::Vector2;
using flow::Circle;

TEST(FlowGeometry, SmallestCircleContainsEveryPointAndTouchesTheHull) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> u(-300, 300);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<Vector2> points(1 + trial % 64);
    for (auto& p : points) p = {u(gen), u(gen)};
    const std::vector<Vector2> copy = points;
    const Circle c = flow::SmallestEnclosingCircle(points);
    EXPECT_EQ(points.size(), copy.size());
    float farthest = 0;
    for (const Vector2& p : copy) {
      EXPECT_TRUE(c.Contains(p, 1e-2f));
      farthest = std::max(farthest, Vector2::Distance(p, c.centre));
    }
    EXPECT_NEAR(farthest, c.radius, 1e-2f);  // not larger than needed
  }
}

// The layout's guess from the last step (the circle through the points that made it then) gives
// the same circle as the full search, as points wander, swap roles, vanish and the set shrinks.
TEST(FlowGeometry, TheLastStepsSupportGivesTheSameCircle) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> u(-300, 300), step(-6, 6);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<Vector2> points(2 + trial % 40);
    for (auto& p : points) p = {u(gen), u(gen)};
    flow::CircleSupport support;
    std::vector<int> order;  // one scratch buffer for every round, as a layout keeps it
    for (int round = 0; round < 50; ++round) {
      SCOPED_TRACE(std::to_string(trial) + " round " + std::to_string(round));
      for (auto& p : points) p += Vector2{step(gen), step(gen)};
      if (round == 25 && points.size() > 3) points.resize(points.size() / 2);  // support indexes past the end
      std::vector<Vector2> cold = points;
      const Circle want = flow::SmallestEnclosingCircle(cold);
      const Circle got = flow::SmallestEnclosingCircle(points, support, order);
      EXPECT_NEAR(got.radius, want.radius, 1e-2f);
      EXPECT_NEAR(Vector2::Distance(got.centre, want.centre), 0, 2e-2f);
      ASSERT_GE(support.count, 1);
      for (int i = 0; i < support.count; ++i) ASSERT_LT(support.index[i], static_cast<int>(points.size()));
    }
  }
}

TEST(FlowGeometry, DegenerateSupportSetsStayFinite) {
  struct Case {
    const char* what;
    std::vector<Vector2> points;
    Vector2 centre;
    float radius;
  };
  const Case cases[] = {
      {"empty", {}, {0, 0}, -1},
      {"one point", {{3, 4}}, {3, 4}, 0},
      {"two points", {{0, 0}, {10, 0}}, {5, 0}, 5},
      {"obtuse triangle: circle on the longest side", {{0, 0}, {10, 0}, {5, 1}}, {5, 0}, 5},
      {"collinear", {{0, 0}, {5, 0}, {10, 0}}, {5, 0}, 5},
      {"all coincident", {{2, 2}, {2, 2}, {2, 2}}, {2, 2}, 0},
      {"two coincident", {{0, 0}, {0, 0}, {0, 8}}, {0, 4}, 4},
      {"right triangle", {{0, 0}, {6, 0}, {0, 8}}, {3, 4}, 5},
      {"equilateral", {{0, 0}, {2, 0}, {1, std::sqrt(3.0f)}}, {1, std::sqrt(3.0f) / 3}, 2 / std::sqrt(3.0f)},
  };
  for (const Case& c : cases) {
    std::vector<Vector2> p = c.points;
    const Circle got = p.size() <= 3 ? flow::CircleThrough(p.data(), static_cast<int>(p.size())) : Circle{};
    EXPECT_TRUE(std::isfinite(got.radius) && std::isfinite(got.centre.x) && std::isfinite(got.centre.y)) << c.what;
    EXPECT_NEAR(got.centre.x, c.centre.x, 1e-4f) << c.what;
    EXPECT_NEAR(got.centre.y, c.centre.y, 1e-4f) << c.what;
    EXPECT_NEAR(got.radius, c.radius, 1e-4f) << c.what;
  }
  EXPECT_FALSE(Circle{}.Contains({0, 0}));  // the empty circle contains nothing, not even its centre
  // Nearly collinear points far apart: no circumcircle at infinity.
  const Vector2 flat[3] = {{0, 0}, {1000, 0.0001f}, {2000, 0}};
  const Circle c = flow::CircleThrough(flat, 3);
  EXPECT_NEAR(c.radius, 1000, 1e-2f);
}

TEST(FlowGeometry, PoleRadiiAreTheHolesInRingsOfFour_Five_SixNodes) {
  EXPECT_FLOAT_EQ(flow::PoleRadius(4), 28.994947f);
  EXPECT_FLOAT_EQ(flow::PoleRadius(5), 49.091118f);
  EXPECT_FLOAT_EQ(flow::PoleRadius(6), 70.0f);
  for (int n : {0, 1, 2, 3, 7, 8}) EXPECT_EQ(flow::PoleRadius(n), 0) << n;
  for (int n = 4; n <= 6; ++n)
    EXPECT_NEAR(flow::PoleRadius(n), 70 * (1 / std::sin(3.14159265 / n) - 1), 1e-3) << n;
}

TEST(FlowGeometry, ArcsRunFromTheEndsToTheGapAndMirror) {
  const flow::ArcLines a = flow::ArrowArcs(400, flow::kBendBoth);
  ASSERT_EQ(a.left.size(), 20u);  // a point every 10 units of the half length
  ASSERT_EQ(a.right.size(), 20u);
  EXPECT_NEAR(a.radius, 200 / std::sin(flow::kBendBoth), 1e-3);
  EXPECT_NEAR(a.left.front().x, -200, 1e-2);  // the arrow's end
  EXPECT_NEAR(a.left.front().y, 0, 1e-2);
  const float alpha = std::asin(25 / a.radius);
  EXPECT_NEAR(a.left.back().x, -a.radius * std::sin(alpha), 1e-2);  // the gap's edge
  for (std::size_t i = 0; i < a.left.size(); ++i) {
    EXPECT_FLOAT_EQ(a.right[i].x, -a.left[a.left.size() - 1 - i].x);
    EXPECT_FLOAT_EQ(a.right[i].y, a.left[a.left.size() - 1 - i].y);
  }
  EXPECT_NEAR(a.height, a.radius * (std::cos(alpha) - std::cos(flow::kBendBoth)), 1e-2);
  EXPECT_GT(a.height, flow::ArrowArcs(400, flow::kBendSingle).height);

  // Too short for the gap, no bend, or not a number: no lines, no height.
  for (float length : {100.0f, 60.0f, 0.0f, NAN}) {
    const flow::ArcLines none = flow::ArrowArcs(length, flow::kBendSingle);
    EXPECT_TRUE(none.left.empty() && none.right.empty()) << length;
    EXPECT_EQ(none.height, 0) << length;
  }
}

// Or-triggers side by side along the arrow, and-triggers stacked across it, centred on the
// arrow's middle; two neighbours never overlap, whichever operator.
TEST(FlowGeometry, TriggersSitAlongTheArrowForOrAndAcrossForAndApart) {
  EXPECT_EQ(flow::TriggerPosition(0, 1, true), Vector2(0, 0));
  EXPECT_EQ(flow::TriggerPosition(0, 2, true), Vector2(-45, 0));
  EXPECT_EQ(flow::TriggerPosition(1, 2, true), Vector2(45, 0));
  EXPECT_EQ(flow::TriggerPosition(0, 2, false), Vector2(0, -42.5f));
  EXPECT_EQ(flow::TriggerPosition(2, 3, false), Vector2(0, 85));
  for (bool orOperator : {true, false})
    for (int n = 2; n <= 3; ++n)
      for (int i = 0; i + 1 < n; ++i) {
        SCOPED_TRACE(std::string(orOperator ? "or " : "and ") + std::to_string(i) + " of " + std::to_string(n));
        EXPECT_GE(Vector2::Distance(flow::TriggerPosition(i, n, orOperator), flow::TriggerPosition(i + 1, n, orOperator)), flow::kTriggerSize);
      }
}

TEST(FlowGeometry, LinkedStatesPushApartBelow350) {
  EXPECT_NEAR(flow::Repulsion({200, 0}).x, 75000, 1e-2);
  EXPECT_NEAR(flow::Repulsion({0, -200}).y, -75000, 1e-2);
  EXPECT_EQ(flow::Repulsion({350, 0}), Vector2(0, 0));
  EXPECT_EQ(flow::Repulsion({0, 0}), Vector2(0, 0));  // no direction: no force, no NaN
  EXPECT_EQ(flow::Repulsion({NAN, 0}), Vector2(0, 0));
}

}  // namespace
