// The software renderer's own fill and picture loops against the same work done by pixman (the
// compositing library under the X server and cairo), on a tablet-sized surface: a full-screen
// opaque fill, a half-transparent panel blended over it, a picture copied pixel for pixel, and a
// picture scaled up with bilinear sampling. Pixels are premultiplied R, G, B, A bytes in memory in
// both (pixman's a8b8g8r8 on a little-endian machine), so each pair does the same job.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "engine/render/SoftRaster.h"

namespace {

using namespace engine;

constexpr int kWidth = 1920;
constexpr int kHeight = 1200;

struct Surface {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight, 0xff202020u);
  SoftTarget target() { return {pixels.data(), kWidth, kHeight, 0, 0, kWidth, kHeight}; }
  pixman_image_t* image() {
    return pixman_image_create_bits(PIXMAN_a8b8g8r8, kWidth, kHeight, pixels.data(), kWidth * 4);
  }
};

// A picture with soft edges (transparent corners, opaque middle), premultiplied.
SoftTexture Picture(int side) {
  SoftTexture t;
  t.width = t.height = side;
  t.pixels.resize(static_cast<std::size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int edge = std::min(std::min(x, y), std::min(side - 1 - x, side - 1 - y));
      const std::uint32_t a = edge >= 16 ? 255u : static_cast<std::uint32_t>(edge * 16);
      const std::uint32_t r = a * 200 / 255, g = a * ((x * 255) / side) / 255, b = a * ((y * 255) / side) / 255;
      t.pixels[static_cast<std::size_t>(y) * side + x] = r | (g << 8) | (b << 16) | (a << 24);
    }
  return t;
}

pixman_image_t* PictureImage(SoftTexture& t) {
  return pixman_image_create_bits(PIXMAN_a8b8g8r8, t.width, t.height, t.pixels.data(), t.width * 4);
}

pixman_color_t Colour(SoftTint c) {
  auto wide = [](std::uint32_t v) { return static_cast<std::uint16_t>(v * 257); };
  return {wide(c.r), wide(c.g), wide(c.b), wide(c.a)};
}

constexpr SoftTint kOpaque{30, 120, 200, 255};
constexpr SoftTint kHalf{15, 60, 100, 128};  // premultiplied
const softraster::Box kPanel{200, 150, 1720, 1050};

void OpaqueFill_Own(benchmark::State& state) {
  Surface s;
  for (auto _ : state) {
    softraster::FillRect(s.target(), {0, 0, kWidth, kHeight}, kOpaque);
    benchmark::DoNotOptimize(s.pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(OpaqueFill_Own)->Unit(benchmark::kMicrosecond);

void OpaqueFill_Pixman(benchmark::State& state) {
  Surface s;
  pixman_image_t* dst = s.image();
  const pixman_color_t c = Colour(kOpaque);
  const pixman_rectangle16_t all{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst, &c, 1, &all);
    benchmark::DoNotOptimize(s.pixels.data());
  }
  pixman_image_unref(dst);
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(OpaqueFill_Pixman)->Unit(benchmark::kMicrosecond);

void BlendedPanel_Own(benchmark::State& state) {
  Surface s;
  for (auto _ : state) {
    softraster::FillRect(s.target(), kPanel, kHalf);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}
BENCHMARK(BlendedPanel_Own)->Unit(benchmark::kMicrosecond);

void BlendedPanel_Pixman(benchmark::State& state) {
  Surface s;
  pixman_image_t* dst = s.image();
  const pixman_color_t c = Colour(kHalf);
  pixman_image_t* solid = pixman_image_create_solid_fill(&c);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, dst, 0, 0, 0, 0, 200, 150, 1520, 900);
    benchmark::DoNotOptimize(s.pixels.data());
  }
  pixman_image_unref(solid);
  pixman_image_unref(dst);
}
BENCHMARK(BlendedPanel_Pixman)->Unit(benchmark::kMicrosecond);

void PictureCopy_Own(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(512);
  for (auto _ : state) {
    softraster::TextureRect(s.target(), {300, 200, 812, 712}, picture, 0, 0, 1, 1, {});
    benchmark::DoNotOptimize(s.pixels.data());
  }
}
BENCHMARK(PictureCopy_Own)->Unit(benchmark::kMicrosecond);

void PictureCopy_Pixman(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(512);
  pixman_image_t* dst = s.image();
  pixman_image_t* src = PictureImage(picture);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 300, 200, 512, 512);
    benchmark::DoNotOptimize(s.pixels.data());
  }
  pixman_image_unref(src);
  pixman_image_unref(dst);
}
BENCHMARK(PictureCopy_Pixman)->Unit(benchmark::kMicrosecond);

// A 256-pixel picture drawn 700 pixels wide (a model preview or a photo on a card).
void PictureScaled_Own(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(256);
  const float step = 256.0f / 700.0f;
  for (auto _ : state) {
    softraster::TextureRect(s.target(), {300, 200, 1000, 900}, picture, 0, 0, step, step, {});
    benchmark::DoNotOptimize(s.pixels.data());
  }
}
BENCHMARK(PictureScaled_Own)->Unit(benchmark::kMicrosecond);

// A 320-pixel picture drawn a little smaller, 302 pixels wide, at a fractional position: how the
// editors draw their blocks and states, once plain and once tinted.
void PictureShrunk_Own(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(320);
  const float step = 320.0f / 302.0f;
  const SoftTint tint = state.range(0) ? SoftTint{200, 120, 60, 255} : SoftTint{};
  for (auto _ : state) {
    softraster::TextureRect(s.target(), {300.3f, 200.6f, 602.3f, 502.6f}, picture, 0, 0, step, step, tint);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}
BENCHMARK(PictureShrunk_Own)->ArgName("tinted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void PictureScaled_Pixman(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(256);
  pixman_image_t* dst = s.image();
  pixman_image_t* src = PictureImage(picture);
  pixman_transform_t scale;
  pixman_transform_init_scale(&scale, pixman_double_to_fixed(256.0 / 700.0), pixman_double_to_fixed(256.0 / 700.0));
  pixman_image_set_transform(src, &scale);
  pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 300, 200, 700, 700);
    benchmark::DoNotOptimize(s.pixels.data());
  }
  pixman_image_unref(src);
  pixman_image_unref(dst);
}
BENCHMARK(PictureScaled_Pixman)->Unit(benchmark::kMicrosecond);

// The same scaled picture tinted half transparent (a disabled card).
void PictureScaledTinted_Own(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(256);
  const float step = 256.0f / 700.0f;
  for (auto _ : state) {
    softraster::TextureRect(s.target(), {300, 200, 1000, 900}, picture, 0, 0, step, step, {128, 128, 128, 128});
    benchmark::DoNotOptimize(s.pixels.data());
  }
}
BENCHMARK(PictureScaledTinted_Own)->Unit(benchmark::kMicrosecond);

void PictureScaledTinted_Pixman(benchmark::State& state) {
  Surface s;
  SoftTexture picture = Picture(256);
  pixman_image_t* dst = s.image();
  pixman_image_t* src = PictureImage(picture);
  pixman_transform_t scale;
  pixman_transform_init_scale(&scale, pixman_double_to_fixed(256.0 / 700.0), pixman_double_to_fixed(256.0 / 700.0));
  pixman_image_set_transform(src, &scale);
  pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  const pixman_color_t half = Colour({128, 128, 128, 128});
  pixman_image_t* mask = pixman_image_create_solid_fill(&half);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 300, 200, 700, 700);
    benchmark::DoNotOptimize(s.pixels.data());
  }
  pixman_image_unref(mask);
  pixman_image_unref(src);
  pixman_image_unref(dst);
}
BENCHMARK(PictureScaledTinted_Pixman)->Unit(benchmark::kMicrosecond);

}  // namespace
