#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <limits>
#include <bit>
#include <cmath>
#include <cwchar>

#include "engine/render/BandPool.h"

namespace engine {

static_assert(std::endian::native == std::endian::little, "pixels are read as R | G << 8 | B << 16 | A << 24");

using softraster::Box;

namespace {

// Coordinates beyond this are clamped before they become pixel indices.
constexpr float kFar = 1e6f;

// x / 255 rounded, for x up to 255 × 255.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Premultiplied `s` over `d`: d × (1 − alpha) on two channels at a time, then + s.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
  std::uint32_t sa = s >> 24;
  if (sa == 255) return s;
  if (s == 0) return d;
  std::uint32_t inv = 255 - sa;
  std::uint32_t rb = (d & 0x00ff00ffu) * inv + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  std::uint32_t ga = ((d >> 8) & 0x00ff00ffu) * inv + 0x00800080u;
  ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return s + (rb | ga);
}

// Over without its shortcuts, for loops where they would be guessed wrong: the same bytes for an
// opaque or a clear `s` too (d × 0 rounds to 0, d × 255 / 255 to d).
inline std::uint32_t OverAny(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t inv = 255 - (s >> 24);
  std::uint32_t rb = (d & 0x00ff00ffu) * inv + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  std::uint32_t ga = ((d >> 8) & 0x00ff00ffu) * inv + 0x00800080u;
  ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return s + (rb | ga);
}

inline std::uint32_t Mul(std::uint32_t t, SoftTint m) {
  return Div255((t & 255u) * m.r) | (Div255(((t >> 8) & 255u) * m.g) << 8) | (Div255(((t >> 16) & 255u) * m.b) << 16) |
         (Div255((t >> 24) * m.a) << 24);
}

// Mul by the same k on every channel, two channels at a time (each channel's product and its
// rounding stay within 16 bits, so the halves do not meet): Mul's very bytes.
inline std::uint32_t Scale(std::uint32_t t, std::uint32_t k) {
  std::uint32_t rb = (t & 0x00ff00ffu) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  std::uint32_t ga = ((t >> 8) & 0x00ff00ffu) * k + 0x00800080u;
  ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ga;
}

// a + (b − a) × w / 256, two channels at a time.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  std::uint32_t iw = 256 - w;
  std::uint32_t rb = (((a & 0x00ff00ffu) * iw + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
  std::uint32_t ga = (((a >> 8) & 0x00ff00ffu) * iw + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
  return rb | ga;
}

// One axis of a bilinear tap: the two texels and the weight of the second, in 1/256.
struct Tap {
  int i0, i1;
  std::uint32_t w;
};

// std::ceil and std::floor of a value within int's range, by the truncating conversion (fewer
// steps than rounding the value itself).
template <class T>
inline int CeilToInt(T v) {
  const int i = static_cast<int>(v);
  return i + (static_cast<T>(i) < v ? 1 : 0);
}
template <class T>
inline int FloorToInt(T v) {
  const int i = static_cast<int>(v);
  return i - (static_cast<T>(i) > v ? 1 : 0);
}

// Texel centres sit at k + 0.5; `pos` is a texture coordinate in texels. Clamped to the edge.
inline Tap TapAt(float pos, int size) {
  float s = std::clamp(pos - 0.5f, -1.0f, static_cast<float>(size));
  const int i = FloorToInt(s);
  const auto f = static_cast<float>(i);
  auto w = static_cast<std::uint32_t>((s - f) * 256.0f);
  return {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1), std::min(w, 256u)};
}

inline std::uint32_t Bilinear(const SoftTexture& t, Tap x, Tap y) {
  const std::uint32_t* r0 = t.pixels.data() + static_cast<std::size_t>(y.i0) * static_cast<std::size_t>(t.width);
  const std::uint32_t* r1 = t.pixels.data() + static_cast<std::size_t>(y.i1) * static_cast<std::size_t>(t.width);
  return Lerp(Lerp(r0[x.i0], r0[x.i1], x.w), Lerp(r1[x.i0], r1[x.i1], x.w), y.w);
}


// First pixel whose centre is at or after `edge` (pixel i covers centre i + 0.5).
inline int FirstAt(float edge) { return CeilToInt(std::clamp(edge, -kFar, kFar) - 0.5f); }

bool Finite(Box b) { return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1); }

struct Span {
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Span Cover(const SoftTarget& t, Box b) {
  if (!Finite(b)) return {0, 0, 0, 0};
  return {std::max(t.x0, FirstAt(b.x0)), std::max(t.y0, FirstAt(b.y0)), std::min(t.x1, FirstAt(b.x1)), std::min(t.y1, FirstAt(b.y1))};
}

// n copies of `c` from p. The C library's wide-character fill (a wchar_t holds a pixel here) stores
// many pixels an instruction, about three times the speed of a plain loop from a few dozen on.
inline void FillPixels(std::uint32_t* p, int n, std::uint32_t c) {
  if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
    if (n >= 16) {
      std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(c), static_cast<std::size_t>(n));
      return;
    }
  }
  std::fill(p, p + n, c);
}

// n copies of `c` from p, n 1 .. 15: two stores of a fixed size that overlap in the middle (or
// meet), whatever n is, in place of a loop a pixel.
inline void FillShort(std::uint32_t* p, int n, std::uint32_t c) {
  if (n >= 8) {
    std::fill_n(p, 8, c), std::fill_n(p + n - 8, 8, c);
  } else if (n >= 4) {
    std::fill_n(p, 4, c), std::fill_n(p + n - 4, 4, c);
  } else {
    p[0] = c, p[n - 1] = c, p[n / 2] = c;
  }
}

inline std::uint32_t* Row(const SoftTarget& t, int y) { return t.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width); }

// Loops over the bytes of rows of pixels (R, G, B, A of each in turn) whose sums stay within 16
// bits, which the compiler runs many lanes at a time. Each gives exactly what Lerp, Mul or Over
// gives pixel by pixel (those keep two channels apart in 16 bits the same way).
inline std::uint8_t* Bytes(std::uint32_t* p) { return reinterpret_cast<std::uint8_t*>(p); }
inline const std::uint8_t* Bytes(const std::uint32_t* p) { return reinterpret_cast<const std::uint8_t*>(p); }

// out = a + (b − a) × w / 256 on every channel, one weight for the row.
void LerpRow(std::uint32_t* __restrict out, const std::uint32_t* __restrict a, const std::uint32_t* __restrict b, std::uint32_t w, int n) {
  std::uint8_t* o = Bytes(out);
  const std::uint8_t* x = Bytes(a);
  const std::uint8_t* y = Bytes(b);
  const auto wb = static_cast<std::uint16_t>(w), wa = static_cast<std::uint16_t>(256 - w);
  for (int k = 0; k < 4 * n; ++k) o[k] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(x[k] * wa + y[k] * wb) >> 8);
}

// The same with a weight per byte (each pixel's weight four times).
void LerpEach(std::uint32_t* __restrict out, const std::uint32_t* __restrict a, const std::uint32_t* __restrict b,
              const std::uint16_t* __restrict w, int n) {
  std::uint8_t* o = Bytes(out);
  const std::uint8_t* x = Bytes(a);
  const std::uint8_t* y = Bytes(b);
  for (int k = 0; k < 4 * n; ++k) o[k] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(x[k] * (256 - w[k]) + y[k] * w[k]) >> 8);
}

// p = p × m / 255 rounded on every channel; m holds the tint's four channels over and over.
void TintRow(std::uint32_t* __restrict p, const std::uint16_t* __restrict m, int n) {
  std::uint8_t* o = Bytes(p);
  for (int k = 0; k < 4 * n; ++k) {
    const auto x = static_cast<std::uint16_t>(o[k] * m[k] + 128);
    o[k] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(x + (x >> 8)) >> 8);
  }
}

// d × m / 255 rounded on every byte, m from `inv` byte for byte.
inline void ScaleBytes(std::uint8_t* __restrict d, const std::uint8_t* __restrict inv, int count) {
  for (int k = 0; k < count; ++k) {
    const auto x = static_cast<std::uint16_t>(d[k] * inv[k] + 128);
    d[k] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(x + (x >> 8)) >> 8);
  }
}

void BlendSpan(std::uint32_t* p, int n, std::uint32_t s) {
  if ((s >> 24) == 255) {
    FillPixels(p, n, s);
    return;
  }
  if (s == 0) return;
  // What is there, times one minus the colour's alpha, then the colour added (no channel passes 255).
  const auto inv = static_cast<std::uint16_t>(255 - (s >> 24));
  std::uint8_t* d = Bytes(p);
  for (int k = 0; k < 4 * n; ++k) {
    const auto x = static_cast<std::uint16_t>(d[k] * inv + 128);
    d[k] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(x + (x >> 8)) >> 8);
  }
  for (int i = 0; i < n; ++i) p[i] += s;
}

// Premultiplied `src` over `p`, m pixels, as Over gives them: each pixel's one minus alpha spread
// over its four bytes, the bytes scaled by it, then the source added.
template <int kMost>
inline void BlendPixels(std::uint32_t* __restrict p, const std::uint32_t* __restrict src, int m) {
  std::uint32_t inv[kMost];
  for (int i = 0; i < m; ++i) inv[i] = (255u - (src[i] >> 24)) * 0x01010101u;
  ScaleBytes(Bytes(p), Bytes(inv), 4 * m);
  for (int i = 0; i < m; ++i) p[i] += src[i];
}

// The same for a row, in groups of 16 pixels: a group whose pixels are all opaque is copied and
// one all clear left alone (the insides and margins of icons and letters), the rest blended. A few
// pixels (most calls: a picture's soft edge on either side of its opaque run, two or three pixels
// a row) are blended one at a time, without a group's set-up.
void BlendRow(std::uint32_t* __restrict p, const std::uint32_t* __restrict src, int n) {
  constexpr int kGroup = 16, kFew = 8;
  int at = 0;
  for (; at + kGroup <= n; at += kGroup) {
    std::uint32_t all = ~0u, any = 0;
    for (int i = 0; i < kGroup; ++i) all &= src[at + i], any |= src[at + i];
    if ((all >> 24) == 255) std::copy_n(src + at, kGroup, p + at);
    else if (any != 0) BlendPixels<kGroup>(p + at, src + at, kGroup);
  }
  if (n - at < kFew)
    for (; at < n; ++at) p[at] = OverAny(src[at], p[at]);
  else if (at < n) BlendPixels<kGroup>(p + at, src + at, n - at);
}

}  // namespace

SoftTexture SoftTexture::FromBitmap(const Bitmap& bitmap) {
  if (bitmap.empty() || bitmap.rgba.size() < static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) * 4) return {};
  return FromRows(bitmap.rgba.data(), bitmap.width, bitmap.height, static_cast<std::size_t>(bitmap.width) * 4, false);
}

SoftTexture SoftTexture::FromRows(const void* pixels, int width, int height, std::size_t pitch, bool blueFirst) {
  SoftTexture t;
  if (!pixels || width <= 0 || height <= 0 || pitch < static_cast<std::size_t>(width) * 4) return t;
  t.width = width;
  t.height = height;
  t.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  t.rows.assign(static_cast<std::size_t>(height), {});
  auto rowsOf = [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      PremultiplyRow(static_cast<const std::uint8_t*>(pixels) + static_cast<std::size_t>(y) * pitch,
                     t.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width, blueFirst);
    t.FindRows(y0, y1);
  };
  // A large picture (a new screen's biggest) in bands of rows on the drawing threads.
  const int bands = static_cast<long long>(width) * height >= BandPool::kBandedPixels ? std::min(height, BandPool::Shared().threads() + 1) : 1;
  BandPool::Shared().Run(bands, [&](int band) { rowsOf(height * band / bands, height * (band + 1) / bands); });
  return t;
}

void SoftTexture::PremultiplyRow(const std::uint8_t* src, std::uint32_t* dst, int width, bool blueFirst) {
  const int r = blueFirst ? 2 : 0, b = blueFirst ? 0 : 2;
  for (int x = 0; x < width; ++x, src += 4) {
    const std::uint32_t a = src[3];
    dst[x] = Div255(src[r] * a) | (Div255(src[1] * a) << 8) | (Div255(src[b] * a) << 16) | (a << 24);
  }
}

void SoftTexture::FindRows() {
  rows.assign(static_cast<std::size_t>(std::max(0, height)), {});
  FindRows(0, height);
}

void SoftTexture::FindRows(int y0, int y1) {
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* p = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    RowSpan& r = rows[static_cast<std::size_t>(y)];
    int x0 = 0, x1 = width;
    while (x0 < x1 && p[x0] == 0) ++x0;
    while (x1 > x0 && p[x1 - 1] == 0) --x1;
    r = {x0, x1, x1, x1};
    for (int x = x0; x < x1;) {
      if ((p[x] >> 24) != 255) {
        ++x;
        continue;
      }
      int end = x;
      while (end < x1 && (p[end] >> 24) == 255) ++end;
      if (end - x > r.opaque1 - r.opaque0) r.opaque0 = x, r.opaque1 = end;
      x = end;
    }
    r.flat = r.opaque0 < r.opaque1;
    for (int x = r.opaque0 + 1; x < r.opaque1 && r.flat; ++x) r.flat = p[x] == p[r.opaque0];
  }
}

namespace softraster {

void FillRect(const SoftTarget& t, Box box, SoftTint tint) {
  Span s = Cover(t, box);
  if (s.empty()) return;
  std::uint32_t c = tint.Packed();
  for (int y = s.y0; y < s.y1; ++y) BlendSpan(Row(t, y) + s.x0, s.x1 - s.x0, c);
}

void FillCircle(const SoftTarget& t, Box box, float cx, float cy, float r, SoftTint tint) {
  constexpr int kRowsAtOnce = 16;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !(r > 0) || !(r < kFar) || tint.a == 0) return;
  const Span s = Cover(t, {std::max(box.x0, cx - r - 1), std::max(box.y0, cy - r - 1), std::min(box.x1, cx + r + 1), std::min(box.y1, cy + r + 1)});
  if (s.empty()) return;
  const std::uint32_t c = tint.Packed();
  // Coverage reaches 0 at r + 0.5 and 1 at r − 0.5: each row is a soft edge, a solid middle, a soft edge.
  const double outer = static_cast<double>(r) + 0.5, inner = static_cast<double>(r) - 0.5;
  // Each row's half widths at the outer and inner edge, for rows a few at a time (square roots
  // several at once; a row beyond an edge takes none of its value).
  double outerHalf[kRowsAtOnce], innerHalf[kRowsAtOnce];
  for (int y = s.y0; y < s.y1; ++y) {
    const int at = (y - s.y0) % kRowsAtOnce;
    if (at == 0)
      for (int i = 0, n = std::min(kRowsAtOnce, s.y1 - y); i < n; ++i) {
        const double dy = (y + i) + 0.5 - cy, dy2 = dy * dy;
        outerHalf[i] = std::sqrt(outer * outer - dy2), innerHalf[i] = std::sqrt(inner * inner - dy2);
      }
    const double dy = y + 0.5 - cy, dy2 = dy * dy;
    if (dy2 >= outer * outer) continue;
    const double xo = outerHalf[at];
    const int first = std::max(s.x0, CeilToInt(cx - xo - 0.5)), last = std::min(s.x1, FloorToInt(cx + xo - 0.5) + 1);
    if (first >= last) continue;
    int solid0 = last, solid1 = last;
    if (inner > 0 && dy2 < inner * inner) {
      const double xi = innerHalf[at];
      solid0 = std::clamp(CeilToInt(cx - xi - 0.5), first, last);
      solid1 = std::clamp(FloorToInt(cx + xi - 0.5) + 1, solid0, last);
    }
    std::uint32_t* row = Row(t, y);
    // Without a branch a pixel: coverage 0 leaves the pixel as it is, 1 puts the colour over it.
    // The coverage is clamped as a whole number of 255ths, which gives what clamping it to 0 .. 1
    // first gives.
    auto soft = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        const double dx = x + 0.5 - cx;
        const int k = static_cast<int>((outer - std::sqrt(dx * dx + dy2)) * 255 + 0.5);
        row[x] = OverAny(Scale(c, static_cast<std::uint32_t>(std::clamp(k, 0, 255))), row[x]);
      }
    };
    soft(first, solid0);
    soft(solid1, last);
    if (solid1 > solid0) BlendSpan(row + solid0, solid1 - solid0, c);
  }
}

Landing LandingOf(Box box, float u0, float v0, float du, float dv) {
  if (!Finite(box)) return {};
  Landing l{FirstAt(box.x0), FirstAt(box.y0), FirstAt(box.x1), FirstAt(box.y1), 0, 0};
  if (l.x1 <= l.x0 || l.y1 <= l.y0) return {};
  l.u = u0 + (static_cast<float>(l.x0) + 0.5f - box.x0) * du;
  l.v = v0 + (static_cast<float>(l.y0) + 0.5f - box.y0) * dv;
  return l;
}

bool PixelForPixel(const Landing& l, float du, float dv) {
  const float ku = l.u - 0.5f, kv = l.v - 0.5f;
  return std::fabs(du - 1) < 1e-4f && std::fabs(dv - 1) < 1e-4f && std::fabs(ku - std::nearbyint(ku)) < 1e-3f &&
         std::fabs(kv - std::nearbyint(kv)) < 1e-3f;
}

}  // namespace softraster

namespace {

using softraster::Landing;

// Where drawing writes: pixel (x, y) of the surface is rows[(y − oy) × stride + x − ox].
struct Rows {
  std::uint32_t* rows;
  std::size_t stride;
  int ox, oy;
  std::uint32_t* At(int x, int y) const { return rows + static_cast<std::size_t>(y - oy) * stride + static_cast<std::size_t>(x - ox); }
};

// The pixels `s` of a picture landing at `land`, sampled at coordinates counted from the landing's
// first pixel (not the clip's), so any clip of the same draw agrees with the whole.
void DrawTexture(const Rows& out, Span s, const Landing& land, const SoftTexture& texture, float du, float dv, SoftTint tint) {
  const int n = s.x1 - s.x0;
  const bool white = tint.white();
  const int dx = s.x0 - land.x0, dy = s.y0 - land.y0;
  if (softraster::PixelForPixel(land, du, dv)) {
    const int tx = static_cast<int>(std::nearbyint(land.u - 0.5f)) + dx, ty = static_cast<int>(std::nearbyint(land.v - 0.5f)) + dy;
    if (tx >= 0 && ty >= 0 && tx + n <= texture.width && ty + (s.y1 - s.y0) <= texture.height) {
      const bool spans = white && texture.rows.size() == static_cast<std::size_t>(texture.height);
      for (int y = s.y0; y < s.y1; ++y) {
        std::uint32_t* p = out.At(s.x0, y);
        const std::uint32_t* src = texture.pixels.data() + static_cast<std::size_t>(ty + y - s.y0) * static_cast<std::size_t>(texture.width) + tx;
        if (spans) {
          // Texture columns a .. b of this row: nothing where it is clear, a copy where opaque.
          const SoftTexture::RowSpan& r = texture.rows[static_cast<std::size_t>(ty + y - s.y0)];
          auto part = [&](int a, int b, bool opaque) {
            a = std::max(a, tx) - tx, b = std::min(b, tx + n) - tx;
            if (a >= b) return;
            if (opaque) std::copy_n(src + a, b - a, p + a);
            else BlendRow(p + a, src + a, b - a);
          };
          part(r.shown0, r.opaque0, false);
          part(r.opaque0, r.opaque1, true);
          part(r.opaque1, r.shown1, false);
        } else if (white) BlendRow(p, src, n);
        else
          for (int i = 0; i < n; ++i) p[i] = Over(Mul(src[i], tint), p[i]);
      }
      return;
    }
  }
  const auto uAt = [&](int i) { return land.u + static_cast<float>(dx + i) * du; };
  const auto vAt = [&](int j) { return land.v + static_cast<float>(dy + j) * dv; };
  // The columns' taps are the same on every row: the two texel columns (counted from c0) and the
  // weight of the second.
  thread_local std::vector<std::uint32_t> left, right, gathered;
  thread_local std::vector<std::uint16_t> weight, tints;
  thread_local std::vector<std::uint32_t> line;
  thread_local std::vector<std::uint32_t> blended;
  left.resize(static_cast<std::size_t>(n));
  right.resize(static_cast<std::size_t>(n));
  gathered.resize(2 * static_cast<std::size_t>(n));
  weight.resize(4 * static_cast<std::size_t>(n));
  line.resize(static_cast<std::size_t>(n));
  if (!white) {
    tints.resize(4 * static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < tints.size(); k += 4)
      tints[k] = static_cast<std::uint16_t>(tint.r), tints[k + 1] = static_cast<std::uint16_t>(tint.g), tints[k + 2] = static_cast<std::uint16_t>(tint.b),
      tints[k + 3] = static_cast<std::uint16_t>(tint.a);
  }
  const Tap firstCol = TapAt(uAt(0), texture.width), lastCol = TapAt(uAt(n - 1), texture.width);
  const int c0 = std::min(firstCol.i0, lastCol.i0), c1 = std::max(firstCol.i1, lastCol.i1);
  for (int i = 0; i < n; ++i) {
    const Tap col = TapAt(uAt(i), texture.width);
    left[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(col.i0 - c0);
    right[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(col.i1 - c0);
    std::fill_n(&weight[4 * static_cast<std::size_t>(i)], 4, static_cast<std::uint16_t>(col.w));
  }
  const Tap firstRow = TapAt(vAt(0), texture.height), lastRow = TapAt(vAt(s.y1 - 1 - s.y0), texture.height);
  const int r0 = std::min(firstRow.i0, lastRow.i0), r1 = std::max(firstRow.i1, lastRow.i1);
  const std::size_t tw = static_cast<std::size_t>(texture.width);
  blended.resize(static_cast<std::size_t>(c1 - c0 + 1));
  auto texel = [&](int x, int y) { return texture.pixels[static_cast<std::size_t>(y) * tw + static_cast<std::size_t>(x)]; };
  // A stretched area of one colour (the middle of a nine-slice) is a fill.
  if (static_cast<long long>(c1 - c0 + 1) * (r1 - r0 + 1) < static_cast<long long>(n) * (s.y1 - s.y0)) {
    const std::uint32_t first = texel(c0, r0);
    bool uniform = true;
    for (int y = r0; y <= r1 && uniform; ++y)
      for (int x = c0; x <= c1 && uniform; ++x) uniform = texel(x, y) == first;
    if (uniform) {
      const std::uint32_t c = white ? first : Mul(first, tint);
      for (int y = s.y0; y < s.y1; ++y) BlendSpan(out.At(s.x0, y), n, c);
      return;
    }
  }
  // Rows are sampled into `line` once and reused while the texels under them stay the same (a
  // nine-slice edge stretched along its length).
  const bool known = texture.rows.size() == static_cast<std::size_t>(texture.height);
  auto sameRows = [&](int a, int b) {
    if (a == b) return true;
    // Rows whose runs differ are taken as different (only a little slower when they match here).
    if (known) {
      const SoftTexture::RowSpan &ra = texture.rows[static_cast<std::size_t>(a)], &rb = texture.rows[static_cast<std::size_t>(b)];
      if (ra.shown0 != rb.shown0 || ra.shown1 != rb.shown1 || ra.opaque0 != rb.opaque0 || ra.opaque1 != rb.opaque1) return false;
    }
    return std::equal(&texture.pixels[static_cast<std::size_t>(a) * tw + static_cast<std::size_t>(c0)],
                                &texture.pixels[static_cast<std::size_t>(a) * tw + static_cast<std::size_t>(c1) + 1],
                                &texture.pixels[static_cast<std::size_t>(b) * tw + static_cast<std::size_t>(c0)]);
  };
  // With the rows' runs known and the columns running forwards, each row of pixels splits into
  // what samples only clear texels (left alone), what samples only one opaque colour (filled) and
  // the edges between, which alone are sampled.
  const bool spans = known && du > 0;
  auto firstAt = [&](const std::vector<std::uint32_t>& taps, int column) {
    if (column <= c0) return 0;
    return static_cast<int>(std::lower_bound(taps.begin(), taps.begin() + n, static_cast<std::uint32_t>(column - c0)) - taps.begin());
  };
  Tap made{-1, -1, 0};
  // This row's parts: sampled a0 .. a1, filled a1 .. b0 with `fill`, sampled b0 .. b1.
  int a0 = 0, a1 = n, b0 = n, b1 = n;
  std::uint32_t fill = 0;
  bool opaqueA = false, opaqueB = false;
  for (int y = s.y0; y < s.y1; ++y) {
    Tap row = TapAt(vAt(y - s.y0), texture.height);
    if (row.w == 0 || sameRows(row.i0, row.i1)) row = {row.i0, row.i0, 0};
    if (row.i0 != made.i0 || row.i1 != made.i1 || row.w != made.w) {
      made = row;
      a0 = 0, a1 = b0 = b1 = n;
      if (spans) {
        const SoftTexture::RowSpan& ra = texture.rows[static_cast<std::size_t>(row.i0)];
        const SoftTexture::RowSpan& rb = texture.rows[static_cast<std::size_t>(row.i1)];
        // Columns clear in both texel rows: before `shown0` and from `shown1` (a row clear
        // throughout adds nothing).
        int shown0 = texture.width, shown1 = 0;
        for (const SoftTexture::RowSpan* r : {&ra, &rb})
          if (r->shown0 < r->shown1) shown0 = std::min(shown0, r->shown0), shown1 = std::max(shown1, r->shown1);
        if (shown0 >= shown1) {  // nothing to draw on this row
          a0 = a1 = b0 = b1 = 0;
          continue;
        }
        a0 = firstAt(right, shown0);   // before it, both taps are clear
        b1 = firstAt(left, shown1);    // from it, both taps are clear
        a1 = b0 = b1;
        const std::uint32_t* ta = &texture.pixels[static_cast<std::size_t>(row.i0) * tw];
        const std::uint32_t* tb = &texture.pixels[static_cast<std::size_t>(row.i1) * tw];
        const int o0 = std::max(ra.opaque0, rb.opaque0), o1 = std::min(ra.opaque1, rb.opaque1);
        if (ra.flat && rb.flat && o0 < o1 && ta[o0] == tb[o0]) {
          // Both taps in one opaque colour give that colour exactly.
          a1 = std::clamp(firstAt(left, o0), a0, b1);
          b0 = std::clamp(firstAt(right, o1), a1, b1);
          fill = white ? ta[o0] : Mul(ta[o0], tint);
        }
      }
      // The row's blend of the two texel rows, per texture column; then each pixel blends two of
      // those (a blend of two equal texels is that texel, so no pixel needs a branch).
      const std::uint32_t* top = &texture.pixels[static_cast<std::size_t>(row.i0) * tw + static_cast<std::size_t>(c0)];
      const std::uint32_t* bottom = &texture.pixels[static_cast<std::size_t>(row.i1) * tw + static_cast<std::size_t>(c0)];
      std::uint32_t* __restrict b = blended.data();
      std::uint32_t* __restrict l = line.data();
      std::uint32_t* __restrict ga = gathered.data();
      std::uint32_t* __restrict gb = gathered.data() + n;
      const std::uint32_t* __restrict lt = left.data();
      const std::uint32_t* __restrict rt = right.data();
      auto sample = [&](int from, int to) {
        if (from >= to) return true;
        // Columns running forwards need the texels from the first pixel's to the last's.
        const int k0 = du >= 0 ? static_cast<int>(lt[from]) : 0, k1 = du >= 0 ? static_cast<int>(rt[to - 1]) + 1 : c1 - c0 + 1;
        if (row.w == 0) std::copy(top + k0, top + k1, b + k0);
        else LerpRow(b + k0, top + k0, bottom + k0, row.w, k1 - k0);
        for (int i = from; i < to; ++i) ga[i] = b[lt[i]], gb[i] = b[rt[i]];
        LerpEach(l + from, ga + from, gb + from, weight.data() + 4 * static_cast<std::size_t>(from), to - from);
        if (!white) TintRow(l + from, tints.data(), to - from);
        std::uint32_t alphas = 255u << 24;
        for (int i = from; i < to; ++i) alphas &= l[i];
        return (alphas >> 24) == 255;
      };
      opaqueA = sample(a0, a1);
      opaqueB = sample(b0, b1);
    }
    if (a0 >= b1) continue;
    std::uint32_t* p = out.At(s.x0, y);
    auto put = [&](int from, int to, bool opaque) {
      if (from >= to) return;
      if (opaque) std::copy(line.data() + from, line.data() + to, p + from);
      else BlendRow(p + from, line.data() + from, to - from);
    };
    put(a0, a1, opaqueA);
    if (b0 > a1) BlendSpan(p + a1, b0 - a1, fill);
    put(b0, b1, opaqueB);
  }
}

}  // namespace

namespace softraster {

void TextureRect(const SoftTarget& t, Box box, const SoftTexture& texture, float u0, float v0, float du, float dv, SoftTint tint) {
  if (texture.width <= 0 || texture.height <= 0) return;
  Span s = Cover(t, box);
  if (s.empty() || !std::isfinite(u0) || !std::isfinite(v0) || !std::isfinite(du) || !std::isfinite(dv)) return;
  DrawTexture({t.pixels, static_cast<std::size_t>(t.width), 0, 0}, s, LandingOf(box, u0, v0, du, dv), texture, du, dv, tint);
}

void Resample(SoftTexture& out, Box box, const SoftTexture& texture, float u0, float v0, float du, float dv, SoftTint tint) {
  out.width = out.height = 0;
  out.pixels.clear();
  out.rows.clear();
  if (texture.width <= 0 || texture.height <= 0 || !std::isfinite(u0) || !std::isfinite(v0) || !std::isfinite(du) || !std::isfinite(dv)) return;
  const Landing land = LandingOf(box, u0, v0, du, dv);
  if (land.width() <= 0 || land.height() <= 0) return;
  out.width = land.width(), out.height = land.height();
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  // Over a clear pixel, a blend leaves the source as it is.
  DrawTexture({out.pixels.data(), static_cast<std::size_t>(out.width), land.x0, land.y0}, {land.x0, land.y0, land.x1, land.y1}, land, texture, du, dv, tint);
  out.FindRows();
}

namespace {

// An edge of a triangle walked with the inside on its right (on screen, y down): which side is
// inside, and where a row's centre line crosses it.
struct Edge {
  double ax, ay, bx, by;  // endpoints ordered by y, then x, so both triangles sharing it agree on crossings
  double dx, dy;          // direction as the triangle walks it
  double slope = 0;       // x per y, from the ordered endpoints
  bool inclusive;         // pixels exactly on it belong to this triangle (left and top edges)

  Edge(const SoftVertex& p, const SoftVertex& q) {
    dx = static_cast<double>(q.x) - p.x;
    dy = static_cast<double>(q.y) - p.y;
    bool swap = p.y > q.y || (p.y == q.y && p.x > q.x);
    const SoftVertex& lo = swap ? q : p;
    const SoftVertex& hi = swap ? p : q;
    ax = lo.x, ay = lo.y, bx = hi.x, by = hi.y;
    if (by != ay) slope = (bx - ax) / (by - ay);
    inclusive = dy < 0 || (dy == 0 && dx > 0);
  }

  // Narrows [first, last) to the pixels of row centre `py` on the inside.
  void Clip(double py, int& first, int& last) const {
    if (dy == 0) {
      double side = dx * (py - ay);  // > 0 inside
      if (side < 0 || (side == 0 && !inclusive)) last = first;
      return;
    }
    double cross = ax + (py - ay) * slope;
    double c = std::clamp(cross - 0.5, -1e9, 1e9);
    // Moving right along the row increases the inside test when the edge points up (dy < 0).
    if (dy < 0) {
      int from = inclusive ? CeilToInt(c) : FloorToInt(c) + 1;
      first = std::max(first, from);
    } else {
      int to = inclusive ? FloorToInt(c) + 1 : CeilToInt(c);
      last = std::min(last, to);
    }
  }
};

// value(x, y) = at + dx × x + dy × y over the triangle.
struct Plane {
  double at = 0, dx = 0, dy = 0;
  Plane() = default;
  Plane(double area, const SoftVertex& a, const SoftVertex& b, const SoftVertex& c, float SoftVertex::*field) {
    double fa = a.*field, fb = b.*field, fc = c.*field;
    double x1 = static_cast<double>(b.x) - a.x, y1 = static_cast<double>(b.y) - a.y;
    double x2 = static_cast<double>(c.x) - a.x, y2 = static_cast<double>(c.y) - a.y;
    dx = ((fb - fa) * y2 - (fc - fa) * y1) / area;
    dy = ((fc - fa) * x1 - (fb - fa) * x2) / area;
    at = fa - dx * a.x - dy * a.y;
  }
  double At(double x, double y) const { return at + dx * x + dy * y; }
};

bool Finite(const SoftVertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v) && std::isfinite(v.r) &&
         std::isfinite(v.g) && std::isfinite(v.b) && std::isfinite(v.a);
}

// Texture coordinates outside [u0, u1) × [v0, v1) sample only clear texels, even where the taps
// clamp to the picture's edge (a turned picture's clear margin, most of an arrow head's square).
// A side where the picture shows up to its edge, or whose rows are not known, bounds nothing.
struct ShownTexels {
  static constexpr float kAll = std::numeric_limits<float>::infinity();
  float u0 = -kAll, u1 = kAll, v0 = -kAll, v1 = kAll;
};

ShownTexels ShownTexelsOf(const SoftTexture& t) {
  if (t.rows.size() != static_cast<std::size_t>(t.height) || t.height <= 0) return {};
  int c0 = t.width, c1 = 0, r0 = t.height, r1 = 0;
  for (int y = 0; y < t.height; ++y) {
    const SoftTexture::RowSpan& r = t.rows[static_cast<std::size_t>(y)];
    if (r.shown1 <= r.shown0) continue;
    c0 = std::min(c0, r.shown0), c1 = std::max(c1, r.shown1), r0 = std::min(r0, y), r1 = y + 1;
  }
  if (c1 <= c0) return {ShownTexels::kAll, -ShownTexels::kAll, ShownTexels::kAll, -ShownTexels::kAll};  // clear throughout
  // Taps at floor(pos − 0.5) and one more: both before column c0 while pos < c0 − 0.5, both at
  // or after c1 from c1 + 0.5; a thousandth kept back for the float subtraction's rounding.
  constexpr float kBack = 1e-3f;
  auto low = [&](int first) { return first > 0 ? static_cast<float>(first) - 0.5f - kBack : -ShownTexels::kAll; };
  auto high = [&](int end, int size) { return end < size ? static_cast<float>(end) + 0.5f + kBack : ShownTexels::kAll; };
  return {low(c0), high(c1, t.width), low(r0), high(r1, t.height)};
}

// Both columns of a tap clear on a texel row (a row clear throughout is clear everywhere).
inline bool ClearAt(const SoftTexture::RowSpan& r, const Tap& col) { return r.shown1 <= r.shown0 || col.i1 < r.shown0 || col.i0 >= r.shown1; }

// The colour all four texels of a tap share, when both rows' opaque runs are one and the same
// colour and hold both columns; null otherwise.
inline const std::uint32_t* FlatAt(const SoftTexture& t, const Tap& row, const SoftTexture::RowSpan& ra, const SoftTexture::RowSpan& rb,
                                   const Tap& col) {
  if (!ra.flat || !rb.flat || col.i0 < std::max(ra.opaque0, rb.opaque0) || col.i1 >= std::min(ra.opaque1, rb.opaque1)) return nullptr;
  const std::size_t w = static_cast<std::size_t>(t.width);
  const std::uint32_t* a = &t.pixels[static_cast<std::size_t>(row.i0) * w + static_cast<std::size_t>(ra.opaque0)];
  return *a == t.pixels[static_cast<std::size_t>(row.i1) * w + static_cast<std::size_t>(rb.opaque0)] ? a : nullptr;
}

// For each tap of a small picture, by the first texel column and row it falls on (floor of the
// clamped coordinate less a half, as TapAt takes it: −1 .. size), the colour its four texels share
// (bit 32 set) or nothing in common (0). Four equal texels give that texel whatever the weights.
struct TapCells {
  std::uint64_t serial = 0;
  int width = 0, height = 0;
  std::vector<std::uint64_t> cells;  // (width + 2) × (height + 2), from column and row −1
  std::uint64_t At(int i, int j) const { return cells[static_cast<std::size_t>(j + 1) * static_cast<std::size_t>(width + 2) + static_cast<std::size_t>(i + 1)]; }
};

// The picture's cells, kept per thread for the picture it last drew (the same arrow head over and
// over); null for a picture too large to be worth them, or not cached (serial 0).
const TapCells* TapCellsOf(const SoftTexture& t) {
  constexpr int kMostSide = 128;
  if (t.serial == 0 || t.width > kMostSide || t.height > kMostSide) return nullptr;
  thread_local TapCells made;
  if (made.serial == t.serial && made.width == t.width && made.height == t.height) return &made;
  made.serial = t.serial, made.width = t.width, made.height = t.height;
  made.cells.resize(static_cast<std::size_t>(t.width + 2) * static_cast<std::size_t>(t.height + 2));
  const auto texel = [&](int i, int j) {
    return t.pixels[static_cast<std::size_t>(std::clamp(j, 0, t.height - 1)) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(std::clamp(i, 0, t.width - 1))];
  };
  for (int j = -1; j <= t.height; ++j)
    for (int i = -1; i <= t.width; ++i) {
      const std::uint32_t a = texel(i, j), b = texel(i + 1, j), c = texel(i, j + 1), d = texel(i + 1, j + 1);
      made.cells[static_cast<std::size_t>(j + 1) * static_cast<std::size_t>(t.width + 2) + static_cast<std::size_t>(i + 1)] =
          a == b && a == c && a == d ? (std::uint64_t{1} << 32) | a : 0;
    }
  return &made;
}

std::uint32_t Channel(double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

}  // namespace

// Draws inside t's clip, into `out`.
static void TriangleInto(const Rows& out, const SoftTarget& t, const SoftVertex& a, const SoftVertex& bIn, const SoftVertex& cIn, const SoftTexture* texture) {
  if (!Finite(a) || !Finite(bIn) || !Finite(cIn)) return;
  double area = (static_cast<double>(bIn.x) - a.x) * (static_cast<double>(cIn.y) - a.y) -
                (static_cast<double>(bIn.y) - a.y) * (static_cast<double>(cIn.x) - a.x);
  if (area == 0) return;
  // Either winding draws: walk it so that the inside is where the edge functions are positive.
  const SoftVertex& b = area > 0 ? bIn : cIn;
  const SoftVertex& c = area > 0 ? cIn : bIn;
  area = std::fabs(area);
  if (texture && (texture->width <= 0 || texture->height <= 0)) return;

  float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  Span s = Cover(t, {minX, minY, maxX + 1, maxY + 1});
  if (s.empty()) return;
  // With a positive area, a → b → c turns clockwise on screen (y down): the inside is to the right
  // of every edge, as Edge expects.
  const Edge edges[3] = {Edge(a, b), Edge(b, c), Edge(c, a)};

  const bool sameColour = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b && a.a == b.a && a.a == c.a;
  // Planes a triangle of one colour does not use are left at zero (most are lines and arrows).
  const Plane none{};
  const Plane pr = sameColour ? none : Plane(area, a, b, c, &SoftVertex::r), pg = sameColour ? none : Plane(area, a, b, c, &SoftVertex::g),
              pb = sameColour ? none : Plane(area, a, b, c, &SoftVertex::b), pa = sameColour ? none : Plane(area, a, b, c, &SoftVertex::a);
  const Plane pu = texture ? Plane(area, a, b, c, &SoftVertex::u) : none, pv = texture ? Plane(area, a, b, c, &SoftVertex::v) : none;
  SoftTint flat{Channel(a.r), Channel(a.g), Channel(a.b), Channel(a.a)};
  const ShownTexels shown = texture ? ShownTexelsOf(*texture) : ShownTexels{};
  // The one opaque colour a turned picture's taps fall in most (an arrow head's), tinted once.
  std::uint32_t flatTexel = 0, flatSource = 0;

  for (int y = s.y0; y < s.y1; ++y) {
    const double py = y + 0.5;
    int first = s.x0, last = s.x1;
    for (const Edge& e : edges) e.Clip(py, first, last);
    if (first >= last) continue;
    std::uint32_t* q = out.At(first, y);  // q[x − first] is pixel x
    if (!texture && sameColour) {
      BlendSpan(q, last - first, flat.Packed());
      continue;
    }
    if (sameColour) {
      // Texture coordinates step by a constant along the span.
      const double px0 = first + 0.5;
      float u = static_cast<float>(pu.At(px0, py)), v = static_cast<float>(pv.At(px0, py));
      const float stepU = static_cast<float>(pu.dx), stepV = static_cast<float>(pv.dx);
      const bool white = flat.white();
      if (stepV == 0) {
        // A span at one v (an unturned picture): blend the two texel rows once, then one lerp a pixel.
        const Tap row = TapAt(v, texture->height);
        const std::size_t tw = static_cast<std::size_t>(texture->width);
        const std::uint32_t* top = &texture->pixels[static_cast<std::size_t>(row.i0) * tw];
        const std::uint32_t* bottom = &texture->pixels[static_cast<std::size_t>(row.i1) * tw];
        Tap firstCol = TapAt(u, texture->width), lastCol = TapAt(u + stepU * static_cast<float>(last - 1 - first), texture->width);
        const int c0 = std::min(firstCol.i0, lastCol.i0), c1 = std::max(firstCol.i1, lastCol.i1);
        thread_local std::vector<std::uint32_t> blended;
        blended.resize(static_cast<std::size_t>(c1 - c0 + 1));
        for (int k = c0; k <= c1; ++k) blended[static_cast<std::size_t>(k - c0)] = row.w == 0 ? top[k] : Lerp(top[k], bottom[k], row.w);
        // u from a product, not a running sum, so every tap stays between the first and the last.
        for (int x = first; x < last; ++x) {
          const Tap col = TapAt(u + stepU * static_cast<float>(x - first), texture->width);
          std::uint32_t l = blended[static_cast<std::size_t>(col.i0 - c0)], r = blended[static_cast<std::size_t>(col.i1 - c0)];
          std::uint32_t texel = l == r ? l : Lerp(l, r, col.w);
          q[x - first] = Over(white ? texel : Mul(texel, flat), q[x - first]);
        }
        continue;
      }
      // With the texel rows' runs known, taps that all fall where the picture is clear are left
      // alone and taps all in one opaque colour give that colour (a turned arrow head is mostly
      // one or the other): the same pixels as sampling them, without the four reads and blends.
      const bool runs = texture->rows.size() == static_cast<std::size_t>(texture->height);
      if (const TapCells* cells = TapCellsOf(*texture)) {
        // A small picture's taps by the texels under them (an arrow head's): where all four are
        // one colour, that colour, without the weights, the reads and the blends.
        const float fw = static_cast<float>(texture->width), fh = static_cast<float>(texture->height);
        for (int x = first; x < last; ++x, u += stepU, v += stepV) {
          if (u < shown.u0 || u >= shown.u1 || v < shown.v0 || v >= shown.v1) continue;  // every tap clear: nothing to blend
          const std::uint64_t cell = cells->At(FloorToInt(std::clamp(u - 0.5f, -1.0f, fw)), FloorToInt(std::clamp(v - 0.5f, -1.0f, fh)));
          if (cell >> 32) {
            const auto c = static_cast<std::uint32_t>(cell);
            if (c == 0) continue;
            if (c != flatTexel) flatTexel = c, flatSource = white ? c : Mul(c, flat);
            q[x - first] = Over(flatSource, q[x - first]);
            continue;
          }
          const std::uint32_t texel = Bilinear(*texture, TapAt(u, texture->width), TapAt(v, texture->height));
          q[x - first] = Over(white ? texel : Mul(texel, flat), q[x - first]);
        }
        continue;
      }
      for (int x = first; x < last; ++x, u += stepU, v += stepV) {
        if (u < shown.u0 || u >= shown.u1 || v < shown.v0 || v >= shown.v1) continue;  // every tap clear: nothing to blend
        const Tap col = TapAt(u, texture->width), row = TapAt(v, texture->height);
        if (runs) {
          const SoftTexture::RowSpan& ra = texture->rows[static_cast<std::size_t>(row.i0)];
          const SoftTexture::RowSpan& rb = texture->rows[static_cast<std::size_t>(row.i1)];
          if (ClearAt(ra, col) && ClearAt(rb, col)) continue;
          if (const std::uint32_t* c = FlatAt(*texture, row, ra, rb, col)) {
            if (*c != flatTexel) flatTexel = *c, flatSource = white ? *c : Mul(*c, flat);
            q[x - first] = Over(flatSource, q[x - first]);
            continue;
          }
        }
        const std::uint32_t texel = Bilinear(*texture, col, row);
        q[x - first] = Over(white ? texel : Mul(texel, flat), q[x - first]);
      }
      continue;
    }
    for (int x = first; x < last; ++x) {
      const double px = x + 0.5;
      SoftTint tint{Channel(pr.At(px, py)), Channel(pg.At(px, py)), Channel(pb.At(px, py)), Channel(pa.At(px, py))};
      // Interpolated premultiplied channels may round a hair above alpha; keep them at or below.
      tint.r = std::min(tint.r, tint.a), tint.g = std::min(tint.g, tint.a), tint.b = std::min(tint.b, tint.a);
      std::uint32_t src = tint.Packed();
      if (texture) {
        std::uint32_t texel = Bilinear(*texture, TapAt(static_cast<float>(pu.At(px, py)), texture->width),
                                       TapAt(static_cast<float>(pv.At(px, py)), texture->height));
        src = tint.white() ? texel : Mul(texel, tint);
      }
      q[x - first] = Over(src, q[x - first]);
    }
  }
}

void FillQuad(const SoftTarget& t, const SoftVertex& a, const SoftVertex& bIn, const SoftVertex& c, const SoftVertex& dIn) {
  if (!Finite(a) || !Finite(bIn) || !Finite(c) || !Finite(dIn)) return;
  // Walked as the triangles are (the inside to the right of every edge); the diagonal a – c that
  // parts them is no edge, and the pixels on it go to one or the other: once either way.
  const double area = (static_cast<double>(c.x) - a.x) * (static_cast<double>(dIn.y) - bIn.y) -
                      (static_cast<double>(c.y) - a.y) * (static_cast<double>(dIn.x) - bIn.x);
  if (area == 0) return;
  const SoftVertex& b = area > 0 ? bIn : dIn;
  const SoftVertex& d = area > 0 ? dIn : bIn;
  const Span s = Cover(t, {std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), std::max({a.x, b.x, c.x, d.x}) + 1,
                           std::max({a.y, b.y, c.y, d.y}) + 1});
  if (s.empty()) return;
  const Edge edges[4] = {Edge(a, b), Edge(b, c), Edge(c, d), Edge(d, a)};
  const std::uint32_t colour = SoftTint{Channel(a.r), Channel(a.g), Channel(a.b), Channel(a.a)}.Packed();
  // A row through a convex shape is bounded by the edges it crosses: any other edge's line passes
  // beside the shape, outside the row's part of it, and clips nothing (a line's segment spans many
  // rows and crosses two of its four edges on each). Rows above or below the shape have no part.
  const double top = std::min({a.y, b.y, c.y, d.y}), bottom = std::max({a.y, b.y, c.y, d.y});
  // Rows whose centre lies in top .. bottom (y + 0.5 against a float's value is exact in double).
  const int y0 = std::max(s.y0, CeilToInt(std::clamp(top - 0.5, -1e9, 1e9))), y1 = std::min(s.y1, FloorToInt(std::clamp(bottom - 0.5, -1e9, 1e9)) + 1);
  auto fill = [&](int y, int first, int last) {
    if (first >= last) return;
    std::uint32_t* p = Row(t, y) + first;
    // A line's rows are a few pixels each: stored directly when opaque.
    if ((colour >> 24) == 255 && last - first < 16) FillShort(p, last - first, colour);
    else BlendSpan(p, last - first, colour);
  };
  if (edges[0].dy == 0 || edges[1].dy == 0 || edges[2].dy == 0 || edges[3].dy == 0) {
    // A level edge bounds every row it faces.
    for (int y = y0; y < y1; ++y) {
      const double py = y + 0.5;
      int first = s.x0, last = s.x1;
      for (const Edge& e : edges)
        if (e.dy == 0 || (e.ay <= py && py <= e.by)) e.Clip(py, first, last);
      fill(y, first, last);
    }
    return;
  }
  // Edges walked upwards bound a row on the left, those walked downwards on the right: each row
  // takes the crossings Edge::Clip takes, sorted by side once for the whole shape.
  struct Side {
    double ax, ay, by, slope;
    bool inclusive;
  };
  Side lefts[4], rights[4];
  int nl = 0, nr = 0;
  for (const Edge& e : edges) (e.dy < 0 ? lefts[nl++] : rights[nr++]) = {e.ax, e.ay, e.by, e.slope, e.inclusive};
  // Corners within a hundred million pixels (every line a screen draws) give crossings that need
  // no clamping. Each edge then bounds just the rows whose centre lies along it (ay <= y + 0.5 <=
  // by, found as the shape's rows are) and is walked over those alone, a few dozen rows at a time:
  // each row takes the crossings Edge::Clip takes, without asking every edge whether it reaches it.
  constexpr float kNear = 1e8f;
  if (std::max({std::fabs(a.x), std::fabs(b.x), std::fabs(c.x), std::fabs(d.x), std::fabs(a.y), std::fabs(b.y), std::fabs(c.y), std::fabs(d.y)}) < kNear) {
    constexpr int kRows = 64;
    int firsts[kRows], lasts[kRows];
    for (int r0 = y0; r0 < y1; r0 += kRows) {
      const int r1 = std::min(y1, r0 + kRows);
      std::fill(firsts, firsts + (r1 - r0), s.x0);
      std::fill(lasts, lasts + (r1 - r0), s.x1);
      auto walk = [&](const Side& e, auto bound) {
        const int from = std::max(r0, CeilToInt(e.ay - 0.5)), to = std::min(r1, FloorToInt(e.by - 0.5) + 1);
        for (int y = from; y < to; ++y) bound(y - r0, e.ax + (y + 0.5 - e.ay) * e.slope - 0.5);
      };
      for (int i = 0; i < nl; ++i) {
        if (lefts[i].inclusive) walk(lefts[i], [&](int k, double cross) { firsts[k] = std::max(firsts[k], CeilToInt(cross)); });
        else walk(lefts[i], [&](int k, double cross) { firsts[k] = std::max(firsts[k], FloorToInt(cross) + 1); });
      }
      for (int i = 0; i < nr; ++i) {
        if (rights[i].inclusive) walk(rights[i], [&](int k, double cross) { lasts[k] = std::min(lasts[k], FloorToInt(cross) + 1); });
        else walk(rights[i], [&](int k, double cross) { lasts[k] = std::min(lasts[k], CeilToInt(cross)); });
      }
      for (int y = r0; y < r1; ++y) fill(y, firsts[y - r0], lasts[y - r0]);
    }
    return;
  }
  for (int y = y0; y < y1; ++y) {
    const double py = y + 0.5;
    int first = s.x0, last = s.x1;
    for (int i = 0; i < nl; ++i) {
      const Side& e = lefts[i];
      if (e.ay <= py && py <= e.by) {
        const double cross = std::clamp(e.ax + (py - e.ay) * e.slope - 0.5, -1e9, 1e9);
        first = std::max(first, e.inclusive ? CeilToInt(cross) : FloorToInt(cross) + 1);
      }
    }
    for (int i = 0; i < nr; ++i) {
      const Side& e = rights[i];
      if (e.ay <= py && py <= e.by) {
        const double cross = std::clamp(e.ax + (py - e.ay) * e.slope - 0.5, -1e9, 1e9);
        last = std::min(last, e.inclusive ? FloorToInt(cross) + 1 : CeilToInt(cross));
      }
    }
    fill(y, first, last);
  }
}

void Triangle(const SoftTarget& t, const SoftVertex& a, const SoftVertex& b, const SoftVertex& c, const SoftTexture* texture) {
  TriangleInto({t.pixels, static_cast<std::size_t>(t.width), 0, 0}, t, a, b, c, texture);
}

void ResampleTriangles(SoftTexture& out, int x0, int y0, int width, int height, const SoftVertex* corners, int count, const SoftTexture* texture) {
  out.width = std::max(0, width), out.height = std::max(0, height);
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  out.rows.clear();
  if (out.pixels.empty()) return;
  const SoftTarget clip{nullptr, 0, 0, x0, y0, x0 + width, y0 + height};
  for (int i = 0; i + 3 <= count; i += 3)
    TriangleInto({out.pixels.data(), static_cast<std::size_t>(width), x0, y0}, clip, corners[i], corners[i + 1], corners[i + 2], texture);
  out.FindRows();
}

}  // namespace softraster
}  // namespace engine
