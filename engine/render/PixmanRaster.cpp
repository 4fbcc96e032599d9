/*
 * Fills rectangles and draws bilinearly sampled pictures by handing 32-bit pixel buffers to
 * pixman. A box becomes a landing through softraster, the landing is cut to the target, and what
 * remains is composited: over the surface for a direct draw, replacing the pixels when a copy is
 * made. Nothing is kept between calls, and the pixman images live only as long as one draw. The
 * drawing functions don't repeat the checks in Fills and Samples, so callers ask those first.
 */
#include "engine/render/PixmanRaster.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace engine::pixmanraster {

namespace {

using softraster::Box;
using softraster::Landing;

// pixman's coordinates are 16.16 fixed point: everything a draw touches stays well inside them.
constexpr float kRoom = 16000;

// Owns one pixman reference, possibly null when creation failed. Copying is deleted because two
// owners would release the same reference twice.
struct Image {
  pixman_image_t* image;
  explicit Image(pixman_image_t* i) : image(i) {}
  ~Image() {
    if (image) pixman_image_unref(image);
  }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
};

// Rows of premultiplied R, G, B, A bytes as pixman's a8r8g8b8 (see the header).
pixman_image_t* Bits(std::uint32_t* pixels, int width, int height) {
  // The image borrows the caller's memory, which must outlive it; the stride is given in bytes.
  return pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, width, height, pixels, width * static_cast<int>(sizeof(std::uint32_t)));
}

pixman_image_t* Solid(SoftTint c) {
  // Widens 8 bits to pixman's 16 so that full stays full: 255 becomes 65535, and 128 becomes
  // 0x8080.
  auto wide = [](std::uint32_t v) { return static_cast<std::uint16_t>(v * 257); };
  const pixman_color_t colour{wide(c.b), wide(c.g), wide(c.r), wide(c.a)};  // red and blue trade places
  return pixman_image_create_solid_fill(&colour);
}

struct Span {
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// May come out inverted when the two don't meet, hence the callers' empty() test before drawing.
Span Inside(const SoftTarget& t, const Landing& l) { return {std::max(t.x0, l.x0), std::max(t.y0, l.y0), std::min(t.x1, l.x1), std::min(t.y1, l.y1)}; }

// The picture as pixman's source, in coordinates counted from the landing's first pixel (so a
// draw shifted by whole pixels samples the same): texel (u, v) at pixel centre (i + 0.5, j + 0.5)
// of the landing is u = land.u + i × du, as SoftRaster samples it, clamped at the edges.
pixman_image_t* Source(const SoftTexture& texture, const Landing& land, float du, float dv) {
  // The const_cast is only for pixman's signature: this image is read as a source, not drawn into.
  pixman_image_t* src = Bits(const_cast<std::uint32_t*>(texture.pixels.data()), texture.width, texture.height);
  if (!src) return nullptr;
  pixman_transform_t m;
  pixman_transform_init_scale(&m, pixman_double_to_fixed(du), pixman_double_to_fixed(dv));
  // pixman evaluates the transform at pixel centres, so half a step is taken off. With land.u = 3
  // and du = 2, tx is 2 and pixel 0 samples 2 × 0.5 + 2 = 3.
  const double tx = land.u - 0.5 * static_cast<double>(du), ty = land.v - 0.5 * static_cast<double>(dv);
  pixman_transform_translate(&m, nullptr, pixman_double_to_fixed(tx), pixman_double_to_fixed(ty));
  pixman_image_set_transform(src, &m);
  pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  return src;
}

void Composite(pixman_op_t op, const SoftTexture& texture, const Landing& land, float du, float dv, SoftTint tint, pixman_image_t* dst,
               const Span& s, int ox, int oy) {
  Image src(Source(texture, land, du, dv));
  Image mask(tint.white() ? nullptr : Solid(tint));
  if (!src.image) return;
  // Source offsets count from the landing, so clipping doesn't shift the picture: a landing at 10
  // cut to start at 14 begins with its pixel 4. (ox, oy) is the surface position of dst's first
  // pixel.
  pixman_image_composite32(op, src.image, mask.image, dst, s.x0 - land.x0, s.y0 - land.y0, 0, 0, s.x0 - ox, s.y0 - oy, s.x1 - s.x0,
                           s.y1 - s.y0);
}

// NaN fails the comparison too, so it is refused.
bool Room(float v) { return std::fabs(v) < kRoom; }

}  // namespace

bool Fills(SoftTint tint) { return tint.a > 0; }

bool Samples(const SoftTexture& texture, const Landing& l, float du, float dv, SoftTint tint) {
  if (l.width() <= 0 || l.height() <= 0 || softraster::PixelForPixel(l, du, dv)) return false;
  // The mask contributes only its alpha, so a tint whose channels differ can't be applied this
  // way.
  if (!tint.white() && !(tint.r == tint.a && tint.g == tint.a && tint.b == tint.a)) return false;
  if (texture.rows.size() == static_cast<std::size_t>(texture.height)) {
    long long skipped = 0;  // texels SoftRaster leaves alone (clear) or fills (one opaque colour)
    // A 100-texel row shown from 10 to 90 and flat from 20 to 80 counts 10 + 10 + 60 = 80 skipped.
    for (const SoftTexture::RowSpan& r : texture.rows) skipped += r.shown0 + (texture.width - r.shown1) + (r.flat ? r.opaque1 - r.opaque0 : 0);
    if (2 * skipped >= static_cast<long long>(texture.width) * texture.height) return false;
  }
  const auto x = static_cast<float>(std::max(std::abs(l.x0), std::abs(l.x1))), y = static_cast<float>(std::max(std::abs(l.y0), std::abs(l.y1)));
  // Bounds the furthest texel coordinate with a step to spare: u = 0, du = 4 and width 4000 give
  // 16004, which is refused.
  return Room(x) && Room(y) && Room(std::fabs(l.u) + std::fabs(du) * static_cast<float>(l.width() + 1)) &&
         Room(std::fabs(l.v) + std::fabs(dv) * static_cast<float>(l.height() + 1));
}

void FillRect(const SoftTarget& t, Box box, SoftTint tint) {
  const Span s = Inside(t, softraster::LandingOf(box, 0, 0, 1, 1));
  if (s.empty()) return;
  if (tint.a == 255) {  // the colour's bytes as they are, no channel order involved
    // Here the stride counts 32-bit words, not bytes as in Bits.
    pixman_fill(t.pixels, t.width, 32, s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0, tint.Packed());
    return;
  }
  Image dst(Bits(t.pixels, t.width, t.height));
  Image colour(Solid(tint));
  if (!dst.image || !colour.image) return;
  pixman_image_composite32(PIXMAN_OP_OVER, colour.image, nullptr, dst.image, 0, 0, 0, 0, s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0);
}

void TextureRect(const SoftTarget& t, Box box, const SoftTexture& texture, float u0, float v0, float du, float dv, SoftTint tint) {
  if (texture.width <= 0 || texture.height <= 0) return;
  const Landing land = softraster::LandingOf(box, u0, v0, du, dv);
  const Span s = Inside(t, land);
  if (s.empty()) return;
  Image dst(Bits(t.pixels, t.width, t.height));
  if (dst.image) Composite(PIXMAN_OP_OVER, texture, land, du, dv, tint, dst.image, s, 0, 0);
}

// `out` is emptied before `texture` is read, so they must be different objects. An empty picture
// or landing leaves it empty.
void Resample(SoftTexture& out, Box box, const SoftTexture& texture, float u0, float v0, float du, float dv, SoftTint tint) {
  out.width = out.height = 0;
  out.pixels.clear();
  out.rows.clear();
  if (texture.width <= 0 || texture.height <= 0) return;
  const Landing land = softraster::LandingOf(box, u0, v0, du, dv);
  if (land.width() <= 0 || land.height() <= 0) return;
  out.width = land.width(), out.height = land.height();
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  Image dst(Bits(out.pixels.data(), out.width, out.height));
  // Covers the whole landing, not just a visible part, with its corner at pixel 0 of `out`.
  if (dst.image) Composite(PIXMAN_OP_SRC, texture, land, du, dv, tint, dst.image, {land.x0, land.y0, land.x1, land.y1}, land.x0, land.y0);
  out.FindRows();
}

}  // namespace engine::pixmanraster
