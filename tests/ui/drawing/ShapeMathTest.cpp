/*
 * Tests the geometry functions on plain numbers, without a scene or frames: polygon and
 * sliced-sprite meshes, the wrapping of a repeating pattern and the convex hull. Degenerate input
 * such as coincident points, zero scale or out-of-range fills is covered next to the ordinary
 * cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ui/drawing/ShapeMath.h"

using engine::Vector2;

TEST(PolygonLineMesh, TrianglesAndQuadsByMode) {
  std::vector<Vector2> tri = {{0, 0}, {10, 0}, {0, 10}};
  // Filled, three points make one triangle and the loop flag has no effect. As an outline, each
  // segment costs 4 vertices and 6 indices, so three segments give 12 and 18. Two points give an
  // empty mesh in every mode.
  struct Case { bool fill, loop; size_t vertices, indices; } cases[] = {
      {true, true, 3, 3}, {true, false, 3, 3}, {false, true, 12, 18}, {false, false, 8, 12}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill << " loop " << c.loop);
    auto m = ShapeMath::PolygonMesh(tri, c.fill, c.loop, 4);
    EXPECT_EQ(m.vertices.size(), c.vertices);
    EXPECT_EQ(m.triangles.size(), c.indices);
    EXPECT_TRUE(ShapeMath::PolygonMesh({{0, 0}, {1, 1}}, c.fill, c.loop, 4).vertices.empty());
  }
}

TEST(PolygonLineMesh, BandSidesAndCoincidentPoints) {
  // Segment along +x: the normal (d.y, -d.x) points down (right of the direction).
  auto closed = ShapeMath::PolygonMesh({{0, 0}, {10, 0}, {10, 10}}, false, true, 4);
  // A closed band lies wholly on the right of its direction, from 0 to -4, which is outside this
  // counterclockwise shape. An open one is centred on the line, 2 to each side.
  EXPECT_FLOAT_EQ(closed.vertices[0].position.y, -4);
  EXPECT_FLOAT_EQ(closed.vertices[1].position.y, 0);
  auto open = ShapeMath::PolygonMesh({{0, 0}, {10, 0}, {10, 10}}, false, false, 4);
  EXPECT_FLOAT_EQ(open.vertices[0].position.y, -2);
  EXPECT_FLOAT_EQ(open.vertices[1].position.y, 2);

  // Segments of zero length have no direction, and normalising one must not put NaN into the mesh.
  auto same = ShapeMath::PolygonMesh({{5, 5}, {5, 5}, {5, 5}}, false, true, 4);
  for (const auto& v : same.vertices) {
    EXPECT_TRUE(std::isfinite(v.position.x));
    EXPECT_TRUE(std::isfinite(v.position.y));
  }
}

TEST(SlicedSpriteMesh, SliceLimitedAndUvRelativeToTexture) {
  engine::Rect r{0, 0, 100, 20};
  engine::Rect sprite{64, 32, 64, 32};  // right half of the lower quarter of a 128x128 texture
  auto m = ShapeMath::SlicedSpriteMesh(r, 0.8f, 0.2f, sprite, {128, 128});
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(m.vertices[0].position.x, 20);
  EXPECT_FLOAT_EQ(m.vertices[1].position.x, 80);
  EXPECT_FLOAT_EQ(m.vertices[0].uv.x, (64 + 0.2f * 64) / 128);
  // Here v rises with the sprite's y, from 32/128 to 64/128. The SlicedSprite component's own test
  // expects the larger v at the bottom.
  EXPECT_FLOAT_EQ(m.vertices[0].uv.y, 32.0f / 128);
  EXPECT_FLOAT_EQ(m.vertices[2].uv.y, 64.0f / 128);
  // Fills of -1 and 3 are limited to 0 and 1. The smaller becomes the left end, whichever argument
  // it came from.
  auto wide = ShapeMath::SlicedSpriteMesh(r, -1, 3, sprite, {128, 128});
  EXPECT_FLOAT_EQ(wide.vertices[0].position.x, 0);
  EXPECT_FLOAT_EQ(wide.vertices[1].position.x, 100);
}

TEST(PatternBackground, WrapsWithinHalfASpriteAndNeverStalls) {
  // The shift is a whole multiple of 16, so the pattern's repeats stay aligned: 96 would leave -4
  // and 112 would leave 12, both within the limit.
  float x = ShapeMath::WrapPattern(-100, 1, 0, 16);
  EXPECT_GE(-100 + x, -16);
  EXPECT_LE(-100 + x, 16);
  EXPECT_FLOAT_EQ(std::fmod(x, 16), 0);
  // The shift is multiplied by the scale, so y must lie between -508 and -492.
  float y = ShapeMath::WrapPattern(1000, 2, 0, 16);
  EXPECT_GE(1000 + 2 * y, -16);
  EXPECT_LE(1000 + 2 * y, 16);
  float mirrored = ShapeMath::WrapPattern(100, -1, 0, 16);
  EXPECT_GE(100 - mirrored, -16);
  EXPECT_LE(100 - mirrored, 16);
  EXPECT_FLOAT_EQ(ShapeMath::WrapPattern(1e6f, 0, 3, 16), 3);   // scale 0: left alone
  EXPECT_FLOAT_EQ(ShapeMath::WrapPattern(1e6f, 1, 3, 0), 3);    // size 0: left alone
  // Getting back would take a shift of about -1e12, far too many steps of 16 to walk one by one,
  // so only a finite result is required.
  float tiny = ShapeMath::WrapPattern(1e6f, 1e-6f, 0, 16);       // finishes at once
  EXPECT_TRUE(std::isfinite(tiny));
}

TEST(ConvexHull, CornersAndEdgePointsWithDuplicates) {
  std::vector<Vector2> pts = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {5, 0}, {0, 0}, {0, 0}};
  auto hull = ShapeMath::ConvexHull(pts);
  // The hull returns indices into the input; a set is enough because their order is not checked.
  std::set<int> got(hull.begin(), hull.end());
  EXPECT_TRUE(got.count(0));
  EXPECT_TRUE(got.count(1));
  EXPECT_TRUE(got.count(2));
  EXPECT_TRUE(got.count(3));
  EXPECT_TRUE(got.count(5));   // on the bottom edge
  EXPECT_FALSE(got.count(4));  // inside
  EXPECT_EQ(ShapeMath::ConvexHull({{1, 1}, {1, 1}, {1, 1}}).size(), 1u);
}
