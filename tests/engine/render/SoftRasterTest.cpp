// The CPU renderer's pixel rules: shapes cover the pixels whose centres they contain, rectangles
// and the same rectangles as triangles give the same pixels (no seam, no double blend), pictures
// land pixel for pixel when unscaled and blend when shifted, tints multiply, masks clip, and the
// banded drawing of a list equals drawing it in one go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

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

// A picture read from rows of either byte order, rows padded, is the one its bitmap gives.
TEST(SoftRaster, PicturesFromRowsOfEitherByteOrderMatchTheirBitmap) {
  Bitmap b(3, 2);
  const std::uint8_t colours[6][4] = {{255, 0, 0, 255}, {0, 128, 0, 64}, {1, 2, 3, 0}, {10, 20, 30, 40}, {255, 255, 255, 128}, {0, 0, 255, 200}};
  for (int i = 0; i < 6; ++i)
    for (int c = 0; c < 4; ++c) b.rgba[static_cast<std::size_t>(i * 4 + c)] = colours[i][c];
  const SoftTexture expected = SoftTexture::FromBitmap(b);
  for (bool blueFirst : {false, true}) {
    SCOPED_TRACE(blueFirst ? "B, G, R, A" : "R, G, B, A");
    constexpr std::size_t kPitch = 20;  // 12 bytes of pixels and 8 of padding a row
    std::vector<std::uint8_t> rows(2 * kPitch, 0xEE);
    for (int i = 0; i < 6; ++i) {
      std::uint8_t* p = rows.data() + static_cast<std::size_t>(i / 3) * kPitch + static_cast<std::size_t>(i % 3) * 4;
      p[0] = colours[i][blueFirst ? 2 : 0], p[1] = colours[i][1], p[2] = colours[i][blueFirst ? 0 : 2], p[3] = colours[i][3];
    }
    const SoftTexture t = SoftTexture::FromRows(rows.data(), 3, 2, kPitch, blueFirst);
    EXPECT_EQ(t.width, 3);
    EXPECT_EQ(t.height, 2);
    EXPECT_EQ(t.pixels, expected.pixels);
    ASSERT_EQ(t.rows.size(), expected.rows.size());
    for (std::size_t y = 0; y < t.rows.size(); ++y) {
      EXPECT_EQ(t.rows[y].shown0, expected.rows[y].shown0);
      EXPECT_EQ(t.rows[y].shown1, expected.rows[y].shown1);
    }
  }
  EXPECT_EQ(SoftTexture::FromRows(nullptr, 3, 2, 12, false).width, 0);
  EXPECT_EQ(SoftTexture::FromRows(b.rgba.data(), 3, 2, 8, false).width, 0) << "rows shorter than their pixels";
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

// A picture with soft edges and colours that change across it, premultiplied, of any size.
SoftTexture Gradient(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
      b.Set(x, y, {static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1)), static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1)), 90,
                   static_cast<std::uint8_t>(edge >= 2 ? 255 : 60 + edge * 70)});
    }
  return SoftTexture::FromBitmap(b);
}

// Straight from the pixel rules: bilinear taps at texel centres (clamped at the edges, weights in
// 1/256, rows blended first), the tint, then "over". The fast paths must agree with it exactly.
std::uint32_t Channel(std::uint32_t p, int c) { return (p >> (8 * c)) & 255u; }
std::uint32_t LerpRef(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  std::uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= ((Channel(a, c) * (256 - w) + Channel(b, c) * w) >> 8) << (8 * c);
  return out;
}
struct TapRef {
  int i0, i1;
  std::uint32_t w;
};
TapRef TapOf(float pos, int size) {
  const float s = std::clamp(pos - 0.5f, -1.0f, static_cast<float>(size));
  const float f = std::floor(s);
  const auto w = std::min(256u, static_cast<std::uint32_t>((s - f) * 256.0f));
  const int i = static_cast<int>(f);
  return {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1), w};
}
std::uint32_t Div255Ref(std::uint32_t x) { return (x + 127) / 255; }
std::uint32_t OverRef(std::uint32_t s, std::uint32_t d) {
  std::uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= (Channel(s, c) + Div255Ref(Channel(d, c) * (255 - Channel(s, 3)))) << (8 * c);
  return out;
}
void TextureRectRef(Canvas& canvas, Box box, const SoftTexture& t, float u0, float v0, float du, float dv, SoftTint tint, int cx0, int cy0,
                    int cx1, int cy1) {
  const auto first = [](float e) { return static_cast<int>(std::ceil(e - 0.5f)); };
  const int x0 = first(box.x0), y0 = first(box.y0);
  const float uStart = u0 + (static_cast<float>(x0) + 0.5f - box.x0) * du, vStart = v0 + (static_cast<float>(y0) + 0.5f - box.y0) * dv;
  for (int y = std::max(y0, cy0); y < std::min(first(box.y1), cy1); ++y)
    for (int x = std::max(x0, cx0); x < std::min(first(box.x1), cx1); ++x) {
      const TapRef tx = TapOf(uStart + static_cast<float>(x - x0) * du, t.width), ty = TapOf(vStart + static_cast<float>(y - y0) * dv, t.height);
      auto at = [&](int i, int j) { return t.pixels[static_cast<std::size_t>(j * t.width + i)]; };
      std::uint32_t s = LerpRef(LerpRef(at(tx.i0, ty.i0), at(tx.i0, ty.i1), ty.w), LerpRef(at(tx.i1, ty.i0), at(tx.i1, ty.i1), ty.w), tx.w);
      const std::uint32_t m[4] = {tint.r, tint.g, tint.b, tint.a};
      std::uint32_t tinted = 0;
      for (int c = 0; c < 4; ++c) tinted |= Div255Ref(Channel(s, c) * m[c]) << (8 * c);
      std::uint32_t& p = canvas.px[static_cast<std::size_t>(y * canvas.w + x)];
      p = OverRef(tinted, p);
    }
}

// Scaled, shifted and tinted pictures, clipped at the surface's edges and at a mask's: the drawn
// pixels follow the pixel rules; drawn in bands they equal the whole; sampled once into a copy
// (as the renderer's cache keeps it) and blended pixel for pixel, they are the same again.
TEST(SoftRaster, SampledPicturesFollowTheRulesInBandsAndAsCopies) {
  struct Case {
    const char* name;
    int tw, th;
    Box box;
    float u0, v0, du, dv;
    SoftTint tint;
    int cx0, cy0, cx1, cy1;  // the mask
  } cases[] = {
      {"shrunk a little", 40, 30, {3.3f, 2.6f, 40.1f, 30.2f}, 0, 0, 40 / 36.8f, 30 / 27.6f, {}, 0, 0, 64, 48},
      {"shrunk, tinted half clear", 40, 30, {3.3f, 2.6f, 40.1f, 30.2f}, 0, 0, 1.087f, 1.087f, {100, 50, 128, 128}, 0, 0, 64, 48},
      {"grown, odd sizes", 7, 5, {1.5f, 0.25f, 44.9f, 31.3f}, 0, 0, 7 / 43.4f, 5 / 31.05f, {255, 255, 255, 255}, 0, 0, 64, 48},
      {"past the surface's edges", 40, 30, {-9.7f, -5.2f, 70.4f, 52.9f}, 0, 0, 0.5f, 0.53f, {}, 0, 0, 64, 48},
      {"in a mask, tinted", 33, 17, {2.2f, 4.9f, 61.0f, 40.5f}, 0, 0, 33 / 58.8f, 17 / 35.6f, {200, 160, 40, 255}, 11, 7, 37, 29},
      {"shifted by part of a pixel", 31, 23, {5.5f, 6.25f, 36.5f, 29.25f}, 0, 0, 1, 1, {}, 0, 0, 64, 48},
      {"unscaled but tinted", 31, 23, {5, 6, 36, 29}, 0, 0, 1, 1, {90, 90, 200, 230}, 0, 0, 64, 48},
      {"mirrored, part of the picture", 40, 30, {0.4f, 0.4f, 30.4f, 20.4f}, 35, 2, -1.1f, 1.2f, {}, 3, 0, 64, 17},
      {"one pixel wide", 9, 9, {10.2f, 3.1f, 11.1f, 40.7f}, 0, 0, 9 / 0.9f, 9 / 37.6f, {}, 0, 0, 64, 48},
  };
  const int w = 64, h = 48;
  const std::uint32_t behind = 0xff336699u;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SoftTexture t = Gradient(c.tw, c.th);
    Canvas whole(w, h, behind), ref(w, h, behind), banded(w, h, behind), copied(w, h, behind);
    SoftTarget masked = whole.Target();
    masked.x0 = c.cx0, masked.y0 = c.cy0, masked.x1 = c.cx1, masked.y1 = c.cy1;
    softraster::TextureRect(masked, c.box, t, c.u0, c.v0, c.du, c.dv, c.tint);
    TextureRectRef(ref, c.box, t, c.u0, c.v0, c.du, c.dv, c.tint, c.cx0, c.cy0, c.cx1, c.cy1);
    EXPECT_EQ(whole.px, ref.px);
    EXPECT_NE(whole.px, Canvas(w, h, behind).px);
    for (int y0 = 0; y0 < h; y0 += 5) {  // bands of five rows
      SoftTarget band = masked;
      band.pixels = banded.px.data();
      band.y0 = std::max(masked.y0, y0), band.y1 = std::min(masked.y1, y0 + 5);
      if (band.y1 > band.y0) softraster::TextureRect(band, c.box, t, c.u0, c.v0, c.du, c.dv, c.tint);
    }
    EXPECT_EQ(banded.px, whole.px);
    SoftTexture copy;
    softraster::Resample(copy, c.box, t, c.u0, c.v0, c.du, c.dv, c.tint);
    const softraster::Landing land = softraster::LandingOf(c.box, c.u0, c.v0, c.du, c.dv);
    ASSERT_EQ(copy.width, land.width());
    ASSERT_EQ(copy.height, land.height());
    SoftTarget into = masked;
    into.pixels = copied.px.data();
    const Box at{static_cast<float>(land.x0), static_cast<float>(land.y0), static_cast<float>(land.x1), static_cast<float>(land.y1)};
    softraster::TextureRect(into, at, copy, 0, 0, 1, 1, {});
    EXPECT_EQ(copied.px, whole.px);
  }
}

// Pixel for pixel, "over" runs several pixels at a time and skips what is clear and copies what is
// opaque: every alpha (clear, opaque and between) and every row length up to past a few of those
// steps gives what the rule gives, clipped or not.
TEST(SoftRaster, CopiedPicturesBlendEveryPixelByTheRule) {
  const std::uint32_t alphas[] = {0, 1, 64, 127, 128, 200, 254, 255};
  for (int n = 1; n <= 19; ++n) {
    SCOPED_TRACE(n);
    SoftTexture t;
    t.width = n, t.height = 1;
    for (int i = 0; i < n; ++i) {
      const std::uint32_t a = alphas[i % 8];
      t.pixels.push_back(Div255Ref(250 * a) | (Div255Ref(((i * 37) % 256) * a) << 8) | (Div255Ref(9 * a) << 16) | (a << 24));
    }
    // A second row: clear at both ends and opaque in two runs between (the longer is copied).
    t.height = 2;
    for (int i = 0; i < n; ++i) {
      const bool clear = i < 2 || i >= n - 2, opaque = (i >= 3 && i < 5) || (i >= 6 && i < n - 3);
      t.pixels.push_back(clear ? 0u : opaque ? 0xff102030u + static_cast<std::uint32_t>(i) : 0x40201008u);
    }
    Canvas start(n + 2, 2);
    for (int i = 0; i < 2 * (n + 2); ++i) start.px[static_cast<std::size_t>(i)] = 0x80000000u | static_cast<std::uint32_t>(i * 0x00070d13);
    Canvas want = start;
    for (int y = 0; y < 2; ++y)
      for (int i = 0; i < n; ++i) {
        std::uint32_t& p = want.px[static_cast<std::size_t>(y * (n + 2) + i + 1)];
        p = OverRef(t.pixels[static_cast<std::size_t>(y * n + i)], p);
      }
    for (bool rows : {false, true}) {
      SCOPED_TRACE(rows ? "with its rows' clear and opaque runs" : "every pixel blended");
      if (rows) t.FindRows();
      Canvas c = start;
      softraster::TextureRect(c.Target(), {1, 0, static_cast<float>(n + 1), 2}, t, 0, 0, 1, 1, {});
      EXPECT_EQ(c.px, want.px);
      // Clipped on both sides, through the middle of the runs.
      Canvas clipped = start;
      SoftTarget inner = clipped.Target();
      inner.x0 = 3, inner.x1 = std::max(3, n - 1);
      softraster::TextureRect(inner, {1, 0, static_cast<float>(n + 1), 2}, t, 0, 0, 1, 1, {});
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < n + 2; ++x) {
          const std::size_t k = static_cast<std::size_t>(y * (n + 2) + x);
          EXPECT_EQ(clipped.px[k], x >= inner.x0 && x < inner.x1 ? want.px[k] : start.px[k]) << x << "," << y;
        }
    }
  }
  // Long rows made of runs, clear, opaque and see-through, of every length (an icon's or a
  // letter's margins, insides and edges), drawn at every offset of a group of pixels.
  std::mt19937 gen(5);
  std::uniform_int_distribution<int> runLength(1, 40), kind(0, 2), byte(0, 255);
  for (int n = 0; n < 60; ++n) {
    SCOPED_TRACE(testing::Message() << "long row " << n);
    const int width = 40 + 7 * n;
    SoftTexture t;
    t.width = width, t.height = 1;
    while (static_cast<int>(t.pixels.size()) < width) {
      const int k = kind(gen);
      for (int i = runLength(gen); i > 0 && static_cast<int>(t.pixels.size()) < width; --i) {
        const std::uint32_t a = k == 0 ? 0u : k == 1 ? 255u : static_cast<std::uint32_t>(byte(gen));
        t.pixels.push_back(Div255Ref(static_cast<std::uint32_t>(byte(gen)) * a) | (Div255Ref(static_cast<std::uint32_t>(byte(gen)) * a) << 8) |
                           (Div255Ref(static_cast<std::uint32_t>(byte(gen)) * a) << 16) | (a << 24));
      }
    }
    const int offset = n % 17;
    Canvas start(width + 17, 1);
    for (std::size_t i = 0; i < start.px.size(); ++i) start.px[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    Canvas want = start, c = start;
    for (int i = 0; i < width; ++i) {
      std::uint32_t& p = want.px[static_cast<std::size_t>(offset + i)];
      p = OverRef(t.pixels[static_cast<std::size_t>(i)], p);
    }
    softraster::TextureRect(c.Target(), {static_cast<float>(offset), 0, static_cast<float>(offset + width), 1}, t, 0, 0, 1, 1, {});
    ASSERT_EQ(c.px, want.px);
  }
}

// Pictures with clear margins and one opaque colour inside (a disc, as the editors draw their
// nodes), with one colour per row, and with a seam down the middle: drawn knowing their rows' runs,
// which skips what samples only clear texels and fills what samples only one colour, they give
// exactly what the pixel rules give, at any phase on the pixel grid, scaled either way, mirrored,
// tinted, masked, in bands and as copies.
SoftTexture Picture(const char* kind, int size) {
  Bitmap b(size, size);
  const float c = static_cast<float>(size) / 2, radius = c - 3;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
      const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      Color32 colour{230, 120, 20, static_cast<std::uint8_t>(cover * 255 + 0.5f)};
      if (kind[0] == 'r') colour.g = static_cast<std::uint8_t>(y * 255 / size);  // one colour per row
      if (kind[0] == 's' && x >= size / 2) colour.b = 200;                      // two colours on a row
      b.Set(x, y, colour);
    }
  return SoftTexture::FromBitmap(b);
}

TEST(SoftRaster, PicturesWithClearAndOneColouredRunsSampleByTheRule) {
  const int w = 72, h = 64;
  const std::uint32_t behind = 0xff336699u;
  const float phases[] = {0, 0.125f, 0.37f, 0.5f, 0.93f};
  struct Scale {
    const char* name;
    float du, dv;
  } scales[] = {{"shrunk by half", 2.05f, 2.05f}, {"a little smaller", 1.1723f, 1.1723f}, {"unscaled", 1, 1},
                {"a little larger", 0.97f, 0.99f}, {"grown", 0.41f, 0.43f}, {"mirrored", -1.13f, 1.13f}};
  const SoftTint tints[] = {{}, {184, 84, 0, 255}, {100, 50, 20, 128}};
  for (const char* kind : {"disc", "rows of a colour each", "seam down the middle"}) {
    SCOPED_TRACE(kind);
    SoftTexture known = Picture(kind, 48);
    ASSERT_EQ(known.rows.size(), 48u);
    ASSERT_EQ(known.rows[24].flat, kind[0] != 's');
    SoftTexture unknown = known;
    unknown.rows.clear();
    for (const Scale& sc : scales)
      for (float phase : phases)
        for (const SoftTint& tint : tints) {
          SCOPED_TRACE(testing::Message() << sc.name << " at " << phase << ", tint alpha " << tint.a);
          const float x0 = 4 + phase, y0 = 3 + std::fmod(phase * 3, 1.0f);
          const float pw = 48 / std::fabs(sc.du), ph = 48 / sc.dv;
          const Box box{x0, y0, x0 + std::min(pw, 66.0f), y0 + std::min(ph, 60.0f)};
          const float u0 = sc.du < 0 ? 48 : 0;
          for (bool masked : {false, true}) {
            Canvas drawn(w, h, behind), ref(w, h, behind), without(w, h, behind), banded(w, h, behind), copied(w, h, behind);
            SoftTarget target = drawn.Target();
            if (masked) target.x0 = 17, target.y0 = 9, target.x1 = 41, target.y1 = 38;
            softraster::TextureRect(target, box, known, u0, 0, sc.du, sc.dv, tint);
            TextureRectRef(ref, box, known, u0, 0, sc.du, sc.dv, tint, target.x0, target.y0, target.x1, target.y1);
            ASSERT_EQ(drawn.px, ref.px) << (masked ? "masked" : "whole");
            SoftTarget plain = target;
            plain.pixels = without.px.data();
            softraster::TextureRect(plain, box, unknown, u0, 0, sc.du, sc.dv, tint);
            EXPECT_EQ(without.px, drawn.px);
            for (int band = 0; band < h; band += 7) {
              SoftTarget b = target;
              b.pixels = banded.px.data();
              b.y0 = std::max(target.y0, band), b.y1 = std::min(target.y1, band + 7);
              if (b.y1 > b.y0) softraster::TextureRect(b, box, known, u0, 0, sc.du, sc.dv, tint);
            }
            EXPECT_EQ(banded.px, drawn.px);
            SoftTexture copy;
            softraster::Resample(copy, box, known, u0, 0, sc.du, sc.dv, tint);
            const softraster::Landing land = softraster::LandingOf(box, u0, 0, sc.du, sc.dv);
            SoftTarget into = target;
            into.pixels = copied.px.data();
            softraster::TextureRect(into, {static_cast<float>(land.x0), static_cast<float>(land.y0), static_cast<float>(land.x1), static_cast<float>(land.y1)},
                                    copy, 0, 0, 1, 1, {});
            EXPECT_EQ(copied.px, drawn.px);
          }
        }
  }
}

// A turned picture (two triangles that make no upright rectangle) drawn into a copy, as the
// renderer's cache keeps it, then blended pixel for pixel: the same pixels as drawing the
// triangles, tinted or not, turned by any angle, also where the surface cuts it.
TEST(SoftRaster, TurnedPicturesDrawTheSameFromACopy) {
  const SoftTexture t = Gradient(24, 16);
  struct Case {
    const char* name;
    float degrees, cx, cy, scale;
    float tint;  // alpha of a grey tint; 1: none
  } cases[] = {
      {"a little", 7, 30.3f, 22.6f, 1.1f, 1},   {"a quarter", 90, 31.5f, 20.5f, 0.9f, 1},  {"tinted", 33, 29.8f, 23.1f, 1.3f, 0.6f},
      {"past the edge", 141, 5.2f, 4.4f, 1.7f, 1}, {"upside down", 180, 32.25f, 24.75f, 1.0f, 0.8f},
  };
  const int w = 64, h = 48;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float rad = c.degrees * 3.14159265f / 180, cs = std::cos(rad) * c.scale, sn = std::sin(rad) * c.scale;
    SoftVertex q[4];
    const float local[4][2] = {{-12, -8}, {12, -8}, {12, 8}, {-12, 8}}, uv[4][2] = {{0, 0}, {24, 0}, {24, 16}, {0, 16}};
    for (int k = 0; k < 4; ++k) {
      q[k] = V(c.cx + local[k][0] * cs - local[k][1] * sn, c.cy + local[k][0] * sn + local[k][1] * cs, uv[k][0], uv[k][1], c.tint);
      q[k].r = q[k].g = q[k].b = c.tint * 0.5f;
    }
    const SoftVertex corners[6] = {q[0], q[1], q[2], q[2], q[3], q[0]};
    Canvas direct(w, h, 0xff446688u), copied(w, h, 0xff446688u);
    softraster::Triangle(direct.Target(), corners[0], corners[1], corners[2], &t);
    softraster::Triangle(direct.Target(), corners[3], corners[4], corners[5], &t);
    ASSERT_NE(direct.px, Canvas(w, h, 0xff446688u).px);
    // The pixels the triangles may touch: from their lowest corner to one past their highest.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const SoftVertex& v : corners) minX = std::min(minX, v.x), minY = std::min(minY, v.y), maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
    const softraster::Landing land = softraster::LandingOf({minX, minY, maxX + 1, maxY + 1}, 0, 0, 1, 1);
    SoftTexture copy;
    softraster::ResampleTriangles(copy, land.x0, land.y0, land.width(), land.height(), corners, 6, &t);
    const Box at{static_cast<float>(land.x0), static_cast<float>(land.y0), static_cast<float>(land.x1), static_cast<float>(land.y1)};
    softraster::TextureRect(copied.Target(), at, copy, 0, 0, 1, 1, {});
    EXPECT_EQ(copied.px, direct.px);
  }
}

// A turned picture's clear margin is passed over without sampling, and taps within one opaque
// colour take it unsampled: the same pixels as sampling every one (a picture whose rows are not
// known), with the margin on every side, on none (the taps clamp to a shown edge), on some, and
// clear throughout, in shades or in one colour shaped as a wedge (each row clear from its own
// texel on, as an arrow head); its coordinates reach past its edges, so clamped taps are met too.
TEST(SoftRaster, TurnedPicturesSkipTheirClearMarginWithoutChangingAPixel) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;  // the shown texels of a 20 × 14 picture
    float degrees;
    bool wedge = false;  // one colour, each row shown from x0 over a share of the width that grows
    bool twoColours = false;  // the wedge's lower rows in another colour
  } cases[] = {
      {"margins all round", 5, 3, 15, 11, 33}, {"shown to every edge", 0, 0, 20, 14, 71}, {"shown to the left and top", 0, 0, 9, 6, 140},
      {"shown to the right and bottom", 11, 7, 20, 14, 200}, {"one texel", 9, 6, 10, 7, 12}, {"clear", 0, 0, 0, 0, 45},
      {"a wedge with margins", 3, 2, 17, 12, 57, true}, {"a wedge to every edge", 0, 0, 20, 14, 163, true},
      {"a wedge of two colours", 2, 1, 18, 13, 110, true, true},
  };
  const int w = 64, h = 56;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap b(20, 14);
    for (int y = c.y0; y < c.y1; ++y)
      for (int x = c.x0; x < c.x1; ++x) {
        if (!c.wedge) {
          b.Set(x, y, {static_cast<std::uint8_t>(40 + 10 * x), 200, static_cast<std::uint8_t>(30 + 15 * y), 255});
        } else if ((x - c.x0) * (c.y1 - c.y0) < (y - c.y0 + 1) * (c.x1 - c.x0)) {
          b.Set(x, y, c.twoColours && y >= 7 ? Color32{200, 30, 60, 255} : Color32{40, 62, 94, 255});
        }
      }
    const SoftTexture known = SoftTexture::FromBitmap(b);
    ASSERT_EQ(known.rows.size(), 14u);
    ASSERT_TRUE(!c.wedge || known.rows[static_cast<std::size_t>(c.y1 - 1)].flat);
    SoftTexture unknown = known;
    unknown.rows.clear();
    const float rad = c.degrees * 3.14159265f / 180, cs = std::cos(rad) * 1.6f, sn = std::sin(rad) * 1.6f;
    SoftVertex q[4];
    // Two texels past each edge of the picture.
    const float local[4][2] = {{-12, -9}, {12, -9}, {12, 9}, {-12, 9}}, uv[4][2] = {{-2, -2}, {22, -2}, {22, 16}, {-2, 16}};
    for (int k = 0; k < 4; ++k) {
      q[k] = V(31.7f + local[k][0] * cs - local[k][1] * sn, 27.4f + local[k][0] * sn + local[k][1] * cs, uv[k][0], uv[k][1], 0.9f);
      q[k].r = 0.2f, q[k].g = 0.5f, q[k].b = 0.7f;
    }
    Canvas skipped(w, h, 0xff446688u), sampled(w, h, 0xff446688u);
    for (auto [canvas, texture] : {std::pair{&skipped, &known}, std::pair{&sampled, static_cast<const SoftTexture*>(&unknown)}}) {
      softraster::Triangle(canvas->Target(), q[0], q[1], q[2], texture);
      softraster::Triangle(canvas->Target(), q[2], q[3], q[0], texture);
    }
    EXPECT_EQ(skipped.px, sampled.px);
    EXPECT_EQ(sampled.px == Canvas(w, h, 0xff446688u).px, c.x1 == 0) << "a shown picture changes pixels";
  }
}

// Two triangles of one colour that halve a convex quadrilateral (a line's segment) are drawn as it
// in one step: the same pixels as the triangles, whichever diagonal parts them, in either winding,
// faded or not, with corners on whole, half and odd parts of pixels; through the renderer too,
// where concave pairs stay triangles.
// A filled circle: a pixel takes the colour times its coverage (r + 0.5 less its centre's distance,
// within 0 .. 1, rounded to 1/255) over what was there, each channel rounded on its own; solid
// inside, untouched outside. Colours whose channels differ widely, on light and dark grounds.
TEST(SoftRaster, CirclesBlendTheirColourByCoverageChannelByChannel) {
  struct Case {
    float cx, cy, r;
    SoftTint colour;
    std::uint32_t ground;
  } cases[] = {
      {20.3f, 19.8f, 14.6f, {255, 0, 0, 255}, 0xff000000u},
      {21.0f, 20.5f, 9.25f, {13, 201, 97, 255}, 0xffe5e5e5u},
      {19.7f, 21.1f, 17.9f, {250, 128, 3, 255}, 0xff3e2819u},
      {20.5f, 20.5f, 2.4f, {120, 30, 200, 200}, 0xffffffffu},
      {21.2f, 20.1f, 16.3f, {90, 60, 30, 128}, 0x80402010u},  // see-through over see-through, solid middle and all
  };
  auto round255 = [](double v) { return static_cast<std::uint32_t>(std::lround(v / 255)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    Canvas canvas(42, 42, c.ground);
    softraster::FillCircle(canvas.Target(), {0, 0, 42, 42}, c.cx, c.cy, c.r, c.colour);
    const std::uint32_t colour[4] = {c.colour.r, c.colour.g, c.colour.b, c.colour.a};
    int wrong = 0;
    for (int y = 0; y < 42; ++y)
      for (int x = 0; x < 42; ++x) {
        const double cover = std::clamp(c.r + 0.5 - std::hypot(x + 0.5 - c.cx, y + 0.5 - c.cy), 0.0, 1.0);
        const auto k = static_cast<std::uint32_t>(cover * 255 + 0.5);
        std::uint32_t s[4], want = 0;
        for (int ch = 0; ch < 4; ++ch) s[ch] = round255(static_cast<double>(colour[ch] * k));
        for (int ch = 0; ch < 4; ++ch)
          want |= (s[ch] + round255(static_cast<double>(((c.ground >> (8 * ch)) & 255) * (255 - s[3])))) << (8 * ch);
        wrong += canvas.px[static_cast<std::size_t>(y * 42 + x)] != want;
      }
    EXPECT_EQ(wrong, 0);
  }
  // Circles of every size anywhere, cut by their box and the canvas's edges, over a ground of many
  // colours: small dots, nodes, and circles so large that a row's soft edge runs a long way (near
  // their top and bottom) and is blended in several runs.
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> place(-20, 116), size(0.3f, 60), unit(0, 1);
  const int w = 96, h = 64;
  for (int n = 0; n < 400; ++n) {
    SCOPED_TRACE(n);
    float cx = place(gen), cy = place(gen) * 0.7f, r = size(gen);
    if (n % 8 == 0) r = 900 + 3000 * unit(gen), cy = (n % 16 == 0 ? -r : h + r) + (unit(gen) - 0.5f) * 20;  // its pole crosses the canvas
    const auto channel = [&](std::uint32_t most) { return static_cast<std::uint32_t>(unit(gen) * static_cast<float>(most) + 0.5f); };
    SoftTint colour;
    colour.a = n % 3 == 0 ? 255 : channel(255);
    colour.r = channel(colour.a), colour.g = channel(colour.a), colour.b = channel(colour.a);
    const Box box{place(gen) - 40, place(gen) - 40, place(gen) + 40, place(gen) + 40};
    Canvas canvas(w, h);
    for (std::size_t i = 0; i < canvas.px.size(); ++i) canvas.px[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const std::vector<std::uint32_t> ground = canvas.px;
    softraster::FillCircle(canvas.Target(), box, cx, cy, r, colour);
    const std::uint32_t channels[4] = {colour.r, colour.g, colour.b, colour.a};
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint32_t under = ground[static_cast<std::size_t>(y * w + x)];
        std::uint32_t want = under;
        if (x + 0.5f >= box.x0 && x + 0.5f < box.x1 && y + 0.5f >= box.y0 && y + 0.5f < box.y1) {
          const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
          const double cover = std::clamp(r + 0.5 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
          const auto k = static_cast<std::uint32_t>(cover * 255 + 0.5);
          std::uint32_t s[4];
          for (int ch = 0; ch < 4; ++ch) s[ch] = round255(static_cast<double>(channels[ch] * k));
          want = 0;
          for (int ch = 0; ch < 4; ++ch) want |= (s[ch] + round255(static_cast<double>(((under >> (8 * ch)) & 255) * (255 - s[3])))) << (8 * ch);
        }
        wrong += canvas.px[static_cast<std::size_t>(y * w + x)] != want;
      }
    ASSERT_EQ(wrong, 0) << "circle at " << cx << ", " << cy << " radius " << r;
  }
}

TEST(SoftRaster, QuadsDrawTheirTwoTrianglesPixels) {
  struct Case {
    const char* name;
    float x[4], y[4];
    float alpha;
  } cases[] = {
      {"a line's segment", {10.3f, 13.1f, 52.7f, 49.9f}, {8.2f, 14.6f, 33.1f, 26.7f}, 1},
      {"steep and faded", {20.5f, 26.5f, 30.5f, 24.5f}, {2.5f, 3.5f, 45.5f, 44.5f}, 0.55f},
      {"a whole-pixel square turned", {32, 48, 32, 16}, {4, 20, 36, 20}, 1},
      {"thin and flat", {2.25f, 61.75f, 61.75f, 2.25f}, {30.1f, 30.1f, 31.3f, 31.3f}, 0.8f},
      {"kite", {5.6f, 40.2f, 58.9f, 40.2f}, {24.4f, 2.1f, 24.4f, 46.7f}, 1},
  };
  const int w = 64, h = 48;
  for (const Case& c : cases)
    for (int diagonal = 0; diagonal < 2; ++diagonal)
      for (int reversed = 0; reversed < 2; ++reversed) {
        SCOPED_TRACE(testing::Message() << c.name << (diagonal ? ", other diagonal" : "") << (reversed ? ", reversed" : ""));
        SoftVertex q[4];
        for (int k = 0; k < 4; ++k) {
          const int at = (reversed ? 4 - k : k) % 4, i = (at + diagonal) % 4;
          q[k] = V(c.x[i], c.y[i], 0, 0, c.alpha);
          q[k].g *= 0.5f, q[k].b *= 0.25f;
        }
        Canvas triangles(w, h, 0xff446688u), quad(w, h, 0xff446688u);
        softraster::Triangle(triangles.Target(), q[0], q[1], q[2], nullptr);
        softraster::Triangle(triangles.Target(), q[0], q[2], q[3], nullptr);
        softraster::FillQuad(quad.Target(), q[0], q[1], q[2], q[3]);
        ASSERT_NE(triangles.px, Canvas(w, h, 0xff446688u).px);
        EXPECT_EQ(quad.px, triangles.px);
      }
  // Many segments of lines at every slant and length, ends anywhere in a pixel (some on a row's
  // centre), as the arrows of a settling layout give them: a quadrilateral each, as its triangles.
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> at(4, 44), turn(0, 6.2832f), length(0.5f, 30);
  for (int n = 0; n < 300; ++n) {
    SCOPED_TRACE(n);
    Vector2 p0{at(gen), at(gen)};
    if (n % 10 == 0) p0.y = std::floor(p0.y) + 0.5f;
    const float angle = turn(gen), len = length(gen);
    const Vector2 d{std::cos(angle), std::sin(angle)}, m{d.y * 3, -d.x * 3}, p1 = p0 + d * len;
    const Vector2 corner[4] = {p0 + m, p0 - m, p1 - m, p1 + m};
    SoftVertex q[4];
    for (int k = 0; k < 4; ++k) q[k] = V(corner[k].x, corner[k].y);
    Canvas triangles(w, h, 0xff446688u), quad(w, h, 0xff446688u);
    softraster::Triangle(triangles.Target(), q[0], q[1], q[2], nullptr);
    softraster::Triangle(triangles.Target(), q[0], q[2], q[3], nullptr);
    softraster::FillQuad(quad.Target(), q[0], q[1], q[2], q[3]);
    ASSERT_EQ(quad.px, triangles.px);
  }
  // The renderer: segments of a line as its meshes give them, and a concave pair (an arrow's notch).
  DrawItem line;
  line.kind = DrawItemKind::Mesh;
  const Color navy{0.16f, 0.24f, 0.37f, 1};
  const Vector2 points[][2] = {{{4.3f, 40.2f}, {20.6f, 30.9f}}, {{20.6f, 30.9f}, {41.2f, 28.3f}}, {{8, 8}, {30, 20}}};
  for (const auto& seg : points) {
    const Vector2 d = (seg[1] - seg[0]).Normalized(), m{d.y * 3, -d.x * 3};
    const auto base = static_cast<std::uint32_t>(line.vertices.size());
    for (Vector2 p : {seg[0] + m, seg[0] - m, seg[1] - m, seg[1] + m}) line.vertices.push_back({p, navy, {0, 0}});
    for (std::uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) line.indices.push_back(base + k);
  }
  const auto base = static_cast<std::uint32_t>(line.vertices.size());
  for (Vector2 p : {Vector2{44, 4}, Vector2{60, 12}, Vector2{44, 20}, Vector2{50, 12}}) line.vertices.push_back({p, {1, 0.5f, 0, 0.7f}, {0, 0}});
  for (std::uint32_t k : {0u, 1u, 3u, 1u, 2u, 3u}) line.indices.push_back(base + k);
  DrawList list;
  list.items.push_back(line);
  SoftRenderer renderer(w, h);
  renderer.Draw(list, Color::Black());
  Canvas direct(w, h);
  for (std::size_t i = 0; i < line.indices.size(); i += 3) {
    SoftVertex t[3];
    for (int k = 0; k < 3; ++k) {
      const DrawVertex& v = line.vertices[line.indices[i + static_cast<std::size_t>(k)]];
      t[k] = {v.position.x, h - v.position.y, v.color.r * v.color.a, v.color.g * v.color.a, v.color.b * v.color.a, v.color.a, 0, 0};
    }
    softraster::Triangle(direct.Target(), t[0], t[1], t[2], nullptr);
  }
  EXPECT_EQ(renderer.pixels(), direct.px);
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

// An opaque rectangle over the whole width hides what was drawn before it, in the bands it covers
// whole and not in those it covers in part; drawn all or in a damaged part, the renderer's
// pixels are those of drawing every shape in order.
TEST(SoftRenderer, WhatAnOpaqueBackgroundHidesEqualsDrawingEverything) {
  const int w = 64, h = 200;
  auto mesh = [](std::vector<Vector2> at, Color c) {
    DrawItem item;
    item.kind = DrawItemKind::Mesh;
    for (Vector2 p : at) item.vertices.push_back({p, c, {0, 0}});
    item.indices = at.size() == 3 ? std::vector<std::uint32_t>{0, 1, 2} : std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0};
    return item;
  };
  const Color under{0.2f, 0.9f, 0.1f, 0.7f}, over{0.9f, 0.3f, 0.6f, 0.5f};
  struct Case {
    const char* name;
    float top, bottom;  // the opaque rectangle's rows, y up
  } cases[] = {{"all of it", 0, 200}, {"bands in part", 31.5f, 171.2f}, {"a sliver", 90, 92}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.items.push_back(mesh({{3, 2}, {60, 90}, {10, 197}}, under));
    list.items.push_back(mesh({{0, c.top}, {64, c.top}, {64, c.bottom}, {0, c.bottom}}, {0.1f, 0.2f, 0.3f, 1}));
    list.items.push_back(mesh({{50, 5}, {8, 120}, {60, 190}}, over));
    Canvas direct(w, h);
    auto at = [&](const DrawVertex& v) {
      const float a = v.color.a;
      return SoftVertex{v.position.x, h - v.position.y, v.color.r * a, v.color.g * a, v.color.b * a, a, 0, 0};
    };
    for (const DrawItem& item : list.items)
      for (std::size_t i = 0; i + 3 <= item.indices.size(); i += 3)
        softraster::Triangle(direct.Target(), at(item.vertices[item.indices[i]]), at(item.vertices[item.indices[i + 1]]),
                             at(item.vertices[item.indices[i + 2]]), nullptr);
    SoftRenderer renderer(w, h);
    renderer.Draw(list, Color::Black());
    EXPECT_EQ(renderer.pixels(), direct.px);
    renderer.DrawDamaged(list, Color::Black(), {10, 40, 30, 120});
    EXPECT_EQ(renderer.pixels(), direct.px);
  }
}

}  // namespace
}  // namespace engine
