/*
 * Computes geometry from plain values and keeps no state between calls. The two mesh functions
 * return vertices with triangle indices, sharing AddQuad for the line band and the sprite slice;
 * the other two return a wrapped coordinate and a list of point indices.
 */
#include "ui/drawing/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Numeric.h"

using engine::Vector2;

namespace ShapeMath {

namespace {
// Makes triangles abc and cda, so the corners must come in order around the quad.
void AddQuad(Mesh& m, Vertex a, Vertex b, Vertex c, Vertex d) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}
}  // namespace

Mesh PolygonMesh(const std::vector<Vector2>& points, bool fill, bool loop, float thickness) {
  Mesh m;
  size_t n = points.size();
  if (n <= 2) return m;
  if (fill) {
    m.vertices.reserve(n);
    m.triangles.reserve(3 * (n - 2));
    for (const auto& p : points) m.vertices.push_back({p, {0, 0}});
    // Five points give 0-1-2, 0-2-3 and 0-3-4.
    for (std::uint32_t i = 0; i + 2 < n; ++i) m.triangles.insert(m.triangles.end(), {0u, i + 1, i + 2});
    return m;
  }
  // With thickness 5 a closed band reaches 5 to one side of the points, an open one 2.5 to each
  // side.
  float t = loop ? thickness : thickness / 2;
  size_t segments = loop ? n : n - 1;
  m.vertices.reserve(4 * segments);
  m.triangles.reserve(6 * segments);
  for (size_t i = 0; i < segments; ++i) {
    // The modulo joins the last point to the first; an open line stops one segment earlier.
    Vector2 a = points[i], b = points[(i + 1) % n];
    Vector2 d = b - a;
    Vector2 normal = Vector2{d.y, -d.x}.Normalized() * t;  // zero for coincident points
    Vector2 inner = loop ? Vector2{} : normal;
    AddQuad(m, {a + normal, {0, 0}}, {a - inner, {0, 1}}, {b - inner, {1, 1}}, {b + normal, {1, 0}});
  }
  return m;
}

Mesh SlicedSpriteMesh(engine::Rect r, float fillA, float fillB, engine::Rect s, Vector2 texture) {
  Mesh m;
  // The fills may come in either order: 0.6 and 0.2 also give the slice from 0.2 to 0.6.
  float lo = std::max(0.0f, std::min(fillA, fillB));
  float hi = std::min(1.0f, std::max(fillA, fillB));
  float tw = texture.x > 0 ? texture.x : 1, th = texture.y > 0 ? texture.y : 1;
  float u0 = (s.xMin() + lo * s.width) / tw, u1 = (s.xMin() + hi * s.width) / tw;
  float v0 = s.yMin() / th, v1 = s.yMax() / th;
  float x0 = r.xMin() + lo * r.width, x1 = r.xMin() + hi * r.width;
  AddQuad(m, {{x0, r.yMin()}, {u0, v0}}, {{x1, r.yMin()}, {u1, v0}}, {{x1, r.yMax()}, {u1, v1}},
          {{x0, r.yMax()}, {u0, v1}});
  return m;
}

float WrapPattern(float p, float s, float x, float size) {
  if (s == 0 || !(size > 0) || !std::isfinite(p) || !std::isfinite(s) || !std::isfinite(x) || !std::isfinite(size))
    return x;
  // Each step of x by `size` moves the drawn position by |s| * size in the sign of s; count the
  // steps instead of looping so that a tiny scale cannot stall the frame.
  float u = p + s * x;
  // For p 250, s 2, x 0 and size 100 the stride is 200 and u is 250, so k is 1, x becomes -100 and
  // the drawn position 50.
  float stride = std::fabs(s) * size;
  // Under a negative scale x has to move the other way to shift the drawn position alike.
  float dir = s > 0 ? 1.0f : -1.0f;
  if (u < -size) {
    float k = std::ceil((-size - u) / stride);
    x += dir * k * size;
  } else if (u > size) {
    float k = std::ceil((u - size) / stride);
    x -= dir * k * size;
  }
  return x;
}

std::vector<int> ConvexHull(const std::vector<Vector2>& pts) {
  std::vector<int> result;
  int n = static_cast<int>(pts.size());
  if (n == 0) return result;
  std::set<int> seen;
  auto add = [&](int i) {
    if (seen.insert(i).second) result.push_back(i);
  };
  int start = 0;
  for (int i = 1; i < n; ++i)
    if (pts[static_cast<size_t>(i)].x < pts[static_cast<size_t>(start)].x) start = i;
  add(start);
  int c = start;
  for (int guard = 0; guard <= n; ++guard) {
    Vector2 pc = pts[static_cast<size_t>(c)];
    int q = -1;
    std::vector<int> collinear;
    for (int p = 0; p < n; ++p) {
      if (p == c || pts[static_cast<size_t>(p)] == pc) continue;
      if (q < 0) { q = p; continue; }
      Vector2 a = pts[static_cast<size_t>(q)] - pc, b = pts[static_cast<size_t>(p)] - pc;
      float cross = a.x * b.y - a.y * b.x;
      // With y up, p lies left of the line from the corner to q, so it is the better candidate.
      // The collinear points gathered for the old q are no longer on the edge.
      if (cross > 0) {
        q = p;
        collinear.clear();
      } else if (cross == 0 && !(a == b)) {  // a duplicate of the candidate adds nothing
        // The farther point becomes the candidate corner, the nearer one a point on the edge.
        if (b.SqrMagnitude() > a.SqrMagnitude()) {
          collinear.push_back(q);
          q = p;
        } else {
          collinear.push_back(p);
        }
      }
    }
    // Added before the closing test, so that points on the last edge are kept too.
    for (int i : collinear) add(i);
    // Back at the start point (or a duplicate of it): the hull is closed.
    if (q < 0 || pts[static_cast<size_t>(q)] == pts[static_cast<size_t>(start)] || seen.count(q)) break;
    add(q);
    c = q;
  }
  return result;
}

}  // namespace ShapeMath
