// The CPU renderer's pixel rules: shapes cover the pixels whose centres they contain, rectangles
// and the same rectangles as triangles give the same pixels (no seam, no double blend), pictures
// land pixel for pixel when unscaled and blend when shifted, tints multiply, masks clip, and the
// banded drawing of a list equals drawing it in one go.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/SoftRaster.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {

using softraster::Box;

struct Canvas {
  int w, h;
  std::vector<std::uint32_t> px;
  Canvas(int width, int height, std::uint32_t fill = 0xff000000u) : w(width), h(height), px(static_cast<std::size_t>(width * height), fill) {}
  SoftTarget Target() { return {px.data(), w, h, 0, 0, w, h}; }
  Color32 At(int x, int y) const {
    std::uint32_t p = px[static_cast<std::size_t>(y * w + x)];
    return {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24)};
  }
  int Count(Color32 c) const {
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) n += At(x, y) == c ? 1 : 0;
    return n;
  }
};

SoftVertex V(float x, float y, float u = 0, float v = 0, float alpha = 1) { return {x, y, alpha, alpha, alpha, alpha, u, v}; }

// 4 × 1: red, green, blue, white.
SoftTexture Strip() {
  Bitmap b(4, 1);
  b.Set(0, 0, {255, 0, 0, 255});
  b.Set(1, 0, {0, 255, 0, 255});
  b.Set(2, 0, {0, 0, 255, 255});
  b.Set(3, 0, {255, 255, 255, 255});
  return SoftTexture::FromBitmap(b);
}

TEST(SoftRaster, RectanglesCoverPixelCentresAndMatchTheirTriangles) {
  struct Case {
    Box box;
    int x0, y0, x1, y1;  // pixels expected covered
  } cases[] = {
      {{2, 3, 6, 5}, 2, 3, 6, 5},
      {{2.5f, 3.5f, 6.5f, 5.5f}, 2, 3, 6, 5},  // centres on the left and top edges count
      {{2.6f, 3.6f, 6.4f, 5.4f}, 3, 4, 6, 5},
      {{4, 4, 4.4f, 9}, 0, 0, 0, 0},            // a sliver between centres covers nothing
  };
  const SoftTint half{128, 128, 128, 128};  // white at half alpha shows any pixel blended twice
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.box.x0 << "," << c.box.y0 << " .. " << c.box.x1 << "," << c.box.y1);
    Canvas rect(10, 10), tris(10, 10);
    softraster::FillRect(rect.Target(), c.box, half);
    const float a = 128 / 255.0f;
    SoftVertex tl = V(c.box.x0, c.box.y0, 0, 0, a), tr = V(c.box.x1, c.box.y0, 0, 0, a), br = V(c.box.x1, c.box.y1, 0, 0, a),
               bl = V(c.box.x0, c.box.y1, 0, 0, a);
    softraster::Triangle(tris.Target(), tl, tr, br, nullptr);
    softraster::Triangle(tris.Target(), bl, br, tl, nullptr);  // the other winding
    EXPECT_EQ(rect.px, tris.px);
    int want = (c.x1 - c.x0) * (c.y1 - c.y0);
    EXPECT_EQ(rect.Count({128, 128, 128, 255}), want);
    if (want > 0) {
      EXPECT_EQ(rect.At(c.x0, c.y0), (Color32{128, 128, 128, 255}));
      EXPECT_EQ(rect.At(c.x1 - 1, c.y1 - 1), (Color32{128, 128, 128, 255}));
    }
  }
}

TEST(SoftRaster, PicturesLandPixelForPixelOrBlendWhenShifted) {
  SoftTexture strip = Strip();
  Canvas exact(6, 1);
  softraster::TextureRect(exact.Target(), {1, 0, 5, 1}, strip, 0, 0, 1, 1, {});
  EXPECT_EQ(exact.At(0, 0), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(exact.At(1, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(exact.At(2, 0), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(exact.At(4, 0), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(exact.At(5, 0), (Color32{0, 0, 0, 255}));
  // Half a pixel to the right: every pixel between two texels is their average.
  Canvas shifted(6, 1);
  softraster::TextureRect(shifted.Target(), {1.5f, 0, 5.5f, 1}, strip, 0, 0, 1, 1, {});
  Color32 mid = shifted.At(2, 0);
  EXPECT_NEAR(mid.r, 128, 1);
  EXPECT_NEAR(mid.g, 128, 1);
  EXPECT_EQ(mid.b, 0);
  // Mirrored: u runs backwards.
  Canvas mirrored(4, 1);
  softraster::TextureRect(mirrored.Target(), {0, 0, 4, 1}, strip, 4, 0, -1, 1, {});
  EXPECT_EQ(mirrored.At(0, 0), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(mirrored.At(3, 0), (Color32{255, 0, 0, 255}));
}

TEST(SoftRaster, TintMultipliesAndAlphaBlendsOverWhatIsThere) {
  Bitmap b(1, 1, {200, 100, 50, 255});
  SoftTexture t = SoftTexture::FromBitmap(b);
  Canvas c(1, 1, 0xffff0000u);  // opaque blue
  // Colour (0.5, 1, 1) at alpha 0.5, premultiplied.
  softraster::TextureRect(c.Target(), {0, 0, 1, 1}, t, 0, 0, 1, 1, {64, 128, 128, 128});
  Color32 p = c.At(0, 0);
  EXPECT_NEAR(p.r, 50, 1);   // 200 × 0.5 × 0.5
  EXPECT_NEAR(p.g, 50, 1);   // 100 × 0.5
  EXPECT_NEAR(p.b, 152, 1);  // 50 × 0.5 + 255 × 0.5
  EXPECT_EQ(p.a, 255);
  // A picture's own alpha blends the same way; a clear texel changes nothing.
  Bitmap clear(1, 1, {255, 255, 255, 0});
  SoftTexture ct = SoftTexture::FromBitmap(clear);
  softraster::TextureRect(c.Target(), {0, 0, 1, 1}, ct, 0, 0, 1, 1, {});
  EXPECT_EQ(c.At(0, 0), p);
}

TEST(SoftRaster, ClipAndBrokenShapesDrawNothingOutside) {
  Canvas c(10, 10);
  SoftTarget t = c.Target();
  t.x0 = 2, t.y0 = 2, t.x1 = 5, t.y1 = 4;
  softraster::FillRect(t, {0, 0, 10, 10}, {255, 255, 255, 255});
  softraster::Triangle(t, V(0, 0), V(10, 0), V(0, 10), nullptr);
  EXPECT_EQ(c.Count({255, 255, 255, 255}), 6);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  Canvas broken(10, 10);
  softraster::Triangle(broken.Target(), V(nan, 0), V(10, 0), V(0, 10), nullptr);
  softraster::Triangle(broken.Target(), V(0, 0), V(5, 5), V(10, 10), nullptr);  // no area
  softraster::FillRect(broken.Target(), {inf, 0, 3, 3}, {255, 255, 255, 255});
  EXPECT_EQ(broken.Count({0, 0, 0, 255}), 100);
  softraster::FillRect(broken.Target(), {-1e30f, -1e30f, 1e30f, 1e30f}, {0, 0, 255, 255});  // huge: the whole target
  EXPECT_EQ(broken.Count({0, 0, 255, 255}), 100);
}

// A list drawn by the renderer (in bands, on several threads) equals the same shapes drawn in one
// pass; an item whose mesh points past its vertices draws nothing.
TEST(SoftRenderer, BandedDrawingEqualsOnePass) {
  const int w = 64, h = 200;
  DrawList list;
  DrawItem tri;
  tri.kind = DrawItemKind::Mesh;
  tri.vertices = {{{3, 2}, {1, 0.5f, 0, 0.75f}, {0, 0}}, {{60, 90}, {1, 0.5f, 0, 0.75f}, {0, 0}}, {{10, 197}, {1, 0.5f, 0, 0.75f}, {0, 0}}};
  tri.indices = {0, 1, 2};
  list.items.push_back(tri);
  DrawItem broken = tri;
  broken.indices = {0, 1, 3};
  list.items.push_back(broken);
  SoftRenderer renderer(w, h);
  renderer.Draw(list, Color::Black());
  Canvas direct(w, h);
  const float a = 0.75f;
  auto at = [&](const DrawVertex& v) { return SoftVertex{v.position.x, h - v.position.y, a, 0.5f * a, 0, a, 0, 0}; };
  softraster::Triangle(direct.Target(), at(tri.vertices[0]), at(tri.vertices[1]), at(tri.vertices[2]), nullptr);
  EXPECT_EQ(renderer.pixels(), direct.px);
  EXPECT_GT(direct.Count(direct.At(12, 100)), 2000);
}

}  // namespace
}  // namespace engine
