/*
 * Builds image meshes from hand-set parameters and checks them mainly by their total triangle
 * area, which lets one measure serve sliced borders and every fill method in the table. A few
 * exact vertices and UVs pin down what area can't show, such as where a corner lies or which side
 * a radial fill takes first. The last test feeds plain numbers to the scrolling formulas and needs
 * no scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ImageMesh.h"
#include "engine/ui/ScrollMath.h"

namespace engine {
namespace {

// Sums half the absolute cross product of each index triple in the xy plane. The winding of a
// triangle doesn't matter, but overlapping triangles count twice, so a mesh that covers a spot
// twice fails the area checks.
float Area(const MeshBuilder& m) {
  float a = 0;
  const auto& v = m.vertices();
  const auto& ix = m.indices();
  for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
    Vector3 p = v[ix[i]].position, q = v[ix[i + 1]].position, r = v[ix[i + 2]].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

TEST(ImageMesh, SlicedBordersShrinkWhenTheRectangleIsSmaller) {
  EXPECT_EQ(AdjustedBorders({10, 10, 10, 10}, {100, 100}), (Vector4{10, 10, 10, 10}));
  // The horizontal borders 10 + 30 don't fit into 20, so both are halved to 5 and 15 and keep
  // their ratio. The vertical pair, 5 + 5 in 100, fits and stays.
  EXPECT_EQ(AdjustedBorders({10, 5, 30, 5}, {20, 100}), (Vector4{5, 5, 15, 5}));
  Sprite s;
  s.rect = {0, 0, 40, 40};
  s.textureSize = {40, 40};
  s.border = {10, 10, 10, 10};
  MeshBuilder m;
  ImageMeshParams p;
  p.rect = {-50, -50, 100, 100};
  p.sprite = &s;
  p.type = ImageType::Sliced;
  BuildImageMesh(m, p);
  EXPECT_EQ(m.indices().size(), 9u * 6u);
  EXPECT_NEAR(Area(m), 10000, 1e-2);
  // The corner keeps its unscaled size and the UV of its texels.
  EXPECT_EQ(m.vertices()[0].position, (Vector3{-50, -50, 0}));
  EXPECT_EQ(m.vertices()[2].position, (Vector3{-40, -40, 0}));
  // The inner corner lies 10 texels into a 40 texel texture: u = 10 / 40 = 0.25, and v = 1 - 0.25
  // = 0.75 because v runs down from the top.
  EXPECT_EQ(m.vertices()[2].uv, (Vector2{0.25f, 0.75f}));
  p.fillCenter = false;
  m.Clear();
  BuildImageMesh(m, p);
  // Without the centre, the 100 - 10 - 10 = 80 unit square inside the borders is missing.
  EXPECT_NEAR(Area(m), 10000 - 80 * 80, 1e-2);
}

TEST(ImageMesh, FillsCoverTheirShareOfTheRectangle) {
  struct Case { FillMethod method; int origin; float amount; bool clockwise; float area; };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, true, 2500},
      {FillMethod::Vertical, 1, 0.5f, true, 5000},
      {FillMethod::Radial360, 0, 0.25f, true, 2500},
      {FillMethod::Radial360, 2, 0.125f, false, 1250},
      {FillMethod::Radial360, 0, 1.0f, true, 10000},
      {FillMethod::Radial360, 0, 0.0f, true, 0},
      {FillMethod::Radial180, 0, 0.5f, true, 5000},
      {FillMethod::Radial90, 0, 0.5f, true, 5000},
      {FillMethod::Radial90, 2, 1.0f, false, 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin);
    MeshBuilder m;
    ImageMeshParams p;
    p.rect = {0, 0, 100, 100};
    p.type = ImageType::Filled;
    p.fillMethod = c.method;
    p.fillOrigin = c.origin;
    p.fillAmount = c.amount;
    p.fillClockwise = c.clockwise;
    BuildImageMesh(m, p);
    EXPECT_NEAR(Area(m), c.area, 0.5f);
  }
}

TEST(ImageMesh, RadialFillClockwiseFromBottomGoesLeftFirst) {
  MeshBuilder m;
  ImageMeshParams p;
  p.rect = {0, 0, 100, 100};
  p.type = ImageType::Filled;
  p.fillAmount = 0.25f;
  BuildImageMesh(m, p);
  // Method, origin and direction stay at their defaults, so this also pins those. The quarter may
  // touch the centre line x = 50; the extra 0.001 allows for rounding.
  for (const auto& v : m.vertices()) EXPECT_LE(v.position.x, 50.001f);
}

TEST(ScrollMath, RubberBandAndSpring) {
  // A pull as long as the view shows only about 35% of itself, and the sign of the pull is kept.
  EXPECT_NEAR(RubberDelta(100, 100), 35.48f, 0.01f);
  EXPECT_NEAR(RubberDelta(-100, 100), -35.48f, 0.01f);
  float v = 0, x = 100;
  // The same v goes into every call, since it carries the speed from one step to the next.
  for (int i = 0; i < 19; ++i) x = SmoothDamp(x, 0, v, 0.1f, 1.0f / 64);  // ~0.3 s
  EXPECT_LT(x, 2.5f);
  EXPECT_GE(x, 0.0f);
  Bounds2 view{{0, 0}, {100, 100}};
  // Bounds are given as centre and size. The view spans -50 to 50 and this content -200 to 100, so
  // it covers the view and needs no shift. Centred at -150 its top is at 0, 50 short of the view's
  // top, hence the offset of 50; the third case mirrors that at the bottom.
  EXPECT_EQ(ScrollOffset(view, {{0, -50}, {100, 300}}, false, true, {}), (Vector2{0, 0}));
  EXPECT_EQ(ScrollOffset(view, {{0, -150}, {100, 300}}, false, true, {}), (Vector2{0, 50}));
  EXPECT_EQ(ScrollOffset(view, {{0, 150}, {100, 300}}, false, true, {}), (Vector2{0, -50}));
}

}  // namespace
}  // namespace engine
