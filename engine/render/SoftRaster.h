#pragma once
// SoftRaster: the pixel work of drawing on the CPU, into 32-bit pixels whose bytes are R, G, B, A
// in memory (as Bitmap stores them), rows from the top.
//
// Pictures are kept premultiplied, so a tint is one multiply per channel and blending is
// dst = src + dst × (1 − src alpha) on every channel, which is what a straight-alpha target gets
// from the usual "over" blend. A pixel is drawn when its centre lies inside the shape (left and
// top edges inclusive, right and bottom exclusive), so shapes sharing an edge never blend a pixel
// twice. Rectangles have fast paths: a fill, a copy when the picture lands pixel for pixel, and
// bilinear sampling when it is scaled or shifted by part of a pixel; everything else is triangles
// with bilinear sampling.
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

// A picture ready to draw: premultiplied pixels.
struct SoftTexture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  // Tells pictures apart for caches of what is made from them (RenderCache gives each picture it
  // makes its own); 0: not to be cached.
  std::uint64_t serial = 0;
  // Per row, where it shows: clear before `shown0` and from `shown1`, opaque in opaque0 .. opaque1
  // (the longest such run), so drawing it skips the clear and copies (or, one colour, fills) the opaque.
  // Empty: not known (every pixel is blended).
  struct RowSpan {
    int shown0 = 0, opaque0 = 0, opaque1 = 0, shown1 = 0;
    bool flat = false;  // the opaque run is one colour throughout (sampled inside it, that colour)
  };
  std::vector<RowSpan> rows;

  static SoftTexture FromBitmap(const Bitmap& bitmap);
  // The same from rows of 32-bit pixels `pitch` bytes apart, their bytes in R, G, B, A order or,
  // with `blueFirst`, in B, G, R, A order (a little-endian ARGB word).
  static SoftTexture FromRows(const void* pixels, int width, int height, std::size_t pitch, bool blueFirst);
  // One such row, `width` pixels, premultiplied into `out`.
  static void PremultiplyRow(const std::uint8_t* row, std::uint32_t* out, int width, bool blueFirst);
  // Finds `rows` for the pixels as they are (of rows y0..y1 only: `rows` is already sized).
  void FindRows();
  void FindRows(int y0, int y1);
  std::size_t bytes() const { return pixels.size() * sizeof(std::uint32_t); }
};

// Where drawing lands: a pixel buffer and the clip rectangle inside it (x0, y0 inclusive; x1, y1
// exclusive; rows counted from the top).
struct SoftTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A colour as a premultiplied multiplier, 0..255 a channel.
struct SoftTint {
  std::uint32_t r = 255, g = 255, b = 255, a = 255;
  bool white() const { return r == 255 && g == 255 && b == 255 && a == 255; }
  std::uint32_t Packed() const { return r | (g << 8) | (b << 16) | (a << 24); }
};

// One corner of a triangle in target pixels (y down); u and v in texels.
struct SoftVertex {
  float x = 0, y = 0;
  float r = 1, g = 1, b = 1, a = 1;  // premultiplied, 0..1
  float u = 0, v = 0;
};

namespace softraster {

// An axis-aligned rectangle in target pixels (y down), possibly fractional.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Where a picture drawn over `box` lands before any clip: the pixels it covers and the texture
// coordinate at the first one's centre. Every pixel samples from these alone, so a clipped draw
// (a band, a mask) gives each pixel what the whole draw gives it.
struct Landing {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u = 0, v = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};
Landing LandingOf(Box box, float u0, float v0, float du, float dv);
// True when the texels land pixel for pixel (copied, not sampled).
bool PixelForPixel(const Landing& landing, float du, float dv);

// Fills the pixels whose centres lie in `box` with a premultiplied colour.
void FillRect(const SoftTarget& t, Box box, SoftTint tint);
// Fills the circle of centre (cx, cy) and radius r, within the pixels whose centres lie in `box`,
// with a premultiplied colour: a pixel takes the colour times its coverage, r + 0.5 less its
// centre's distance from the circle's centre, within 0 .. 1 (edges one pixel soft).
void FillCircle(const SoftTarget& t, Box box, float cx, float cy, float r, SoftTint tint);
// Draws `texture` over `box`; texel (u, v) lands where u = u0 + (x − box.x0) × du (texels per
// pixel), and likewise for v. Copies when the texels land pixel for pixel, samples bilinearly otherwise.
void TextureRect(const SoftTarget& t, Box box, const SoftTexture& texture, float u0, float v0, float du, float dv, SoftTint tint);
// What TextureRect would draw over a clear target, into `out`: the picture sampled and tinted where
// it lands, LandingOf(...).width() × height() pixels (premultiplied). Drawn at the landing's corner
// pixel for pixel, it gives the same pixels as TextureRect; empty when there is nothing to draw.
void Resample(SoftTexture& out, Box box, const SoftTexture& texture, float u0, float v0, float du, float dv, SoftTint tint);
// A triangle with per-corner colour and texture coordinates; `texture` null draws the colours alone.
void Triangle(const SoftTarget& t, const SoftVertex& a, const SoftVertex& b, const SoftVertex& c, const SoftTexture* texture);
// The pixels that Triangle draws of a → b → c and a → c → d, corners of one colour without a
// picture that halve the convex quadrilateral a → b → c → d (either winding), drawn at once.
void FillQuad(const SoftTarget& t, const SoftVertex& a, const SoftVertex& b, const SoftVertex& c, const SoftVertex& d);
// What Triangle draws of `count` / 3 triangles over a clear target, into `out`: the pixels
// x0 .. x0 + width × y0 .. y0 + height (premultiplied). Where no two of the triangles share a
// pixel, drawing `out` there pixel for pixel gives the same pixels as drawing the triangles.
void ResampleTriangles(SoftTexture& out, int x0, int y0, int width, int height, const SoftVertex* corners, int count, const SoftTexture* texture);

}  // namespace softraster
}  // namespace engine
