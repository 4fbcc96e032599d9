// The software renderer's own fill and picture loops against the same work done by pixman (the
// compositing library under the X server and cairo), on a tablet-sized surface, for every kind of
// pixel work a frame does: an opaque fill, a half-transparent panel blended over it, a soft-edged
// picture blended pixel for pixel, an opaque picture copied, and pictures scaled with bilinear
// sampling (up, a little down at a fractional place, tinted).
//
// Pixels are premultiplied R, G, B, A bytes in memory (pixman's a8b8g8r8 on a little-endian
// machine). pixman runs each case twice: in that order (`order:0`) and told the same bytes are
// a8r8g8b8 (`order:1`), the order its fast paths are written for. Every one of these operations
// treats red and blue alike, so the second gives the same pixels when a solid colour's red and
// blue are swapped too: it is pixman's best form at no cost of converting anything.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/SoftRaster.h"

namespace {

using namespace engine;

constexpr int kWidth = 1920;
constexpr int kHeight = 1200;

pixman_format_code_t Order(const benchmark::State& state) { return state.range(0) ? PIXMAN_a8r8g8b8 : PIXMAN_a8b8g8r8; }

struct Surface {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight, 0xff202020u);
  SoftTarget target() { return {pixels.data(), kWidth, kHeight, 0, 0, kWidth, kHeight}; }
  pixman_image_t* image(pixman_format_code_t order) { return pixman_image_create_bits(order, kWidth, kHeight, pixels.data(), kWidth * 4); }
};

// A picture with soft edges (transparent corners, opaque middle), premultiplied; `soft` 0: opaque
// throughout (a photo).
SoftTexture Picture(int side, int soft = 16) {
  SoftTexture t;
  t.width = t.height = side;
  t.pixels.resize(static_cast<std::size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int edge = std::min(std::min(x, y), std::min(side - 1 - x, side - 1 - y));
      const std::uint32_t a = edge >= soft ? 255u : static_cast<std::uint32_t>(edge * 255 / soft);
      const std::uint32_t r = a * 200 / 255, g = a * ((x * 255) / side) / 255, b = a * ((y * 255) / side) / 255;
      t.pixels[static_cast<std::size_t>(y) * side + x] = r | (g << 8) | (b << 16) | (a << 24);
    }
  t.FindRows();
  return t;
}

pixman_image_t* PictureImage(SoftTexture& t, pixman_format_code_t order) {
  return pixman_image_create_bits(order, t.width, t.height, t.pixels.data(), t.width * 4);
}

// The colour as pixman reads it for a surface in `order` (red and blue trade places in a8r8g8b8).
pixman_color_t Colour(SoftTint c, pixman_format_code_t order) {
  auto wide = [](std::uint32_t v) { return static_cast<std::uint16_t>(v * 257); };
  if (order == PIXMAN_a8r8g8b8) return {wide(c.b), wide(c.g), wide(c.r), wide(c.a)};
  return {wide(c.r), wide(c.g), wide(c.b), wide(c.a)};
}

void Scaled(pixman_image_t* src, double step, double dx, double dy) {
  pixman_transform_t t;
  pixman_transform_init_scale(&t, pixman_double_to_fixed(step), pixman_double_to_fixed(step));
  pixman_transform_translate(&t, nullptr, pixman_double_to_fixed(dx), pixman_double_to_fixed(dy));
  pixman_image_set_transform(src, &t);
  pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
}

constexpr SoftTint kOpaque{30, 120, 200, 255};
constexpr SoftTint kHalf{15, 60, 100, 128};  // premultiplied
const softraster::Box kPanel{200, 150, 1720, 1050};

template <class Body>
void Loop(benchmark::State& state, Surface& s, Body body, long long pixels) {
  for (auto _ : state) {
    body();
    benchmark::DoNotOptimize(s.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * pixels);  // items/s: pixels a second
}

void OpaqueFill_Own(benchmark::State& state) {
  Surface s;
  Loop(state, s, [&] { softraster::FillRect(s.target(), {0, 0, kWidth, kHeight}, kOpaque); }, kWidth * kHeight);
}
BENCHMARK(OpaqueFill_Own)->Unit(benchmark::kMicrosecond);

void OpaqueFill_Pixman(benchmark::State& state) {
  Surface s;
  pixman_image_t* dst = s.image(Order(state));
  const pixman_color_t c = Colour(kOpaque, Order(state));
  const pixman_rectangle16_t all{0, 0, kWidth, kHeight};
  Loop(state, s, [&] { pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst, &c, 1, &all); }, kWidth * kHeight);
  pixman_image_unref(dst);
}
BENCHMARK(OpaqueFill_Pixman)->ArgName("order")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BlendedPanel_Own(benchmark::State& state) {
  Surface s;
  Loop(state, s, [&] { softraster::FillRect(s.target(), kPanel, kHalf); }, 1520 * 900);
}
BENCHMARK(BlendedPanel_Own)->Unit(benchmark::kMicrosecond);

void BlendedPanel_Pixman(benchmark::State& state) {
  Surface s;
  pixman_image_t* dst = s.image(Order(state));
  const pixman_color_t c = Colour(kHalf, Order(state));
  pixman_image_t* solid = pixman_image_create_solid_fill(&c);
  Loop(state, s, [&] { pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, dst, 0, 0, 0, 0, 200, 150, 1520, 900); }, 1520 * 900);
  pixman_image_unref(solid);
  pixman_image_unref(dst);
}
BENCHMARK(BlendedPanel_Pixman)->ArgName("order")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 512-pixel picture blended pixel for pixel: with soft edges (a card, a node) and opaque (a photo).
void PictureCopy_Own(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(512, static_cast<int>(state.range(0)));
  Loop(state, s, [&] { softraster::TextureRect(s.target(), {300, 200, 812, 712}, picture, 0, 0, 1, 1, {}); }, 512 * 512);
}
BENCHMARK(PictureCopy_Own)->ArgNames({"soft"})->Arg(16)->Arg(0)->Unit(benchmark::kMicrosecond);

void PictureCopy_Pixman(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(512, static_cast<int>(state.range(1)));
  pixman_image_t* dst = s.image(Order(state));
  pixman_image_t* src = PictureImage(picture, Order(state));
  Loop(state, s, [&] { pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 300, 200, 512, 512); }, 512 * 512);
  pixman_image_unref(src);
  pixman_image_unref(dst);
}
BENCHMARK(PictureCopy_Pixman)->ArgNames({"order", "soft"})->ArgsProduct({{0, 1}, {16, 0}})->Unit(benchmark::kMicrosecond);

// A 256-pixel picture drawn 700 pixels wide (a model preview or a photo on a card); `tinted`:
// half transparent (a disabled card).
const SoftTint kDisabled{128, 128, 128, 128};

void PictureScaled_Own(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(256);
  const float step = 256.0f / 700.0f;
  const SoftTint tint = state.range(0) ? kDisabled : SoftTint{};
  Loop(state, s, [&] { softraster::TextureRect(s.target(), {300, 200, 1000, 900}, picture, 0, 0, step, step, tint); }, 700 * 700);
}
BENCHMARK(PictureScaled_Own)->ArgName("tinted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void PictureScaled_Pixman(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(256);
  pixman_image_t* dst = s.image(Order(state));
  pixman_image_t* src = PictureImage(picture, Order(state));
  Scaled(src, 256.0 / 700.0, 0, 0);
  const pixman_color_t half = Colour(kDisabled, Order(state));
  pixman_image_t* mask = state.range(1) ? pixman_image_create_solid_fill(&half) : nullptr;
  Loop(state, s, [&] { pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 300, 200, 700, 700); }, 700 * 700);
  if (mask) pixman_image_unref(mask);
  pixman_image_unref(src);
  pixman_image_unref(dst);
}
BENCHMARK(PictureScaled_Pixman)->ArgNames({"order", "tinted"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// A 320-pixel picture drawn a little smaller, 302 pixels wide, at a fractional position: how the
// editors draw their blocks and states when a picture is not yet in the resampled cache.
void PictureShrunk_Own(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(320);
  const float step = 320.0f / 302.0f;
  Loop(state, s, [&] { softraster::TextureRect(s.target(), {300.3f, 200.6f, 602.3f, 502.6f}, picture, 0, 0, step, step, {}); }, 302 * 302);
}
BENCHMARK(PictureShrunk_Own)->Unit(benchmark::kMicrosecond);

void PictureShrunk_Pixman(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(320);
  pixman_image_t* dst = s.image(Order(state));
  pixman_image_t* src = PictureImage(picture, Order(state));
  // Shifted by part of a pixel, as the box's fractional corner shifts the own loop's taps.
  Scaled(src, 320.0 / 302.0, 0.2, 0.4);
  Loop(state, s, [&] { pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 300, 201, 302, 302); }, 302 * 302);
  pixman_image_unref(src);
  pixman_image_unref(dst);
}
BENCHMARK(PictureShrunk_Pixman)->ArgName("order")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 192-pixel disc of one colour drawn 164 wide at a fractional place: a node of the flow editor
// moving. The own loop leaves its clear corners alone and fills its middle; pixman samples all.
SoftTexture Disc(int side) {
  SoftTexture t;
  t.width = t.height = side;
  const float c = static_cast<float>(side) / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
      const auto a = static_cast<std::uint32_t>(std::clamp(c - 2 - d, 0.0f, 1.0f) * 255 + 0.5f);
      t.pixels.push_back(a * 0x01010101u);
    }
  t.FindRows();
  return t;
}

void DiscShrunk_Own(benchmark::State& state) {
  Surface s;
  SoftTexture disc = Disc(192);
  const float step = 192.0f / 164.0f;
  Loop(state, s, [&] { softraster::TextureRect(s.target(), {300.3f, 200.6f, 464.3f, 364.6f}, disc, 0, 0, step, step, {}); }, 164 * 164);
}
BENCHMARK(DiscShrunk_Own)->Unit(benchmark::kMicrosecond);

void DiscShrunk_Pixman(benchmark::State& state) {
  Surface s;
  SoftTexture disc = Disc(192);
  pixman_image_t* dst = s.image(Order(state));
  pixman_image_t* src = PictureImage(disc, Order(state));
  Scaled(src, 192.0 / 164.0, 0.2, 0.4);
  Loop(state, s, [&] { pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 300, 201, 164, 164); }, 164 * 164);
  pixman_image_unref(src);
  pixman_image_unref(dst);
}
BENCHMARK(DiscShrunk_Pixman)->ArgName("order")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
