// The software renderer's shape loops as the flow editor's frame has them while its layout
// settles, on a tablet-sized surface: the segments of its arrows' lines (thin quadrilaterals at
// every slant), its arrow heads (a small picture, mostly clear around one opaque colour, turned to
// every angle) and its discs (circles of a node's size at fractional places). Each iteration draws
// one frame's worth of them on a surface about the size of what one drawing thread's bands hold
// at a time, warm in its cache as they are (each band is filled just before its shapes are drawn);
// items/s counts the shapes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/SoftRaster.h"

namespace {

using namespace engine;

constexpr int kWidth = 480;
constexpr int kHeight = 240;

struct Surface {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight, 0xffe5e5e5u);
  SoftTarget target() { return {pixels.data(), kWidth, kHeight, 0, 0, kWidth, kHeight}; }
};

constexpr float kNavy[4] = {0.16f, 0.24f, 0.37f, 1};

SoftVertex Corner(float x, float y, float u = 0, float v = 0) { return {x, y, kNavy[0], kNavy[1], kNavy[2], kNavy[3], u, v}; }

// About a frame's worth: 1,000 segments 15 pixels long and 4 wide, anywhere, at any angle.
void LineSegments(benchmark::State& state) {
  Surface s;
  std::mt19937 gen(3);
  std::uniform_real_distribution<float> x(20, kWidth - 20), y(20, kHeight - 20), turn(0, 6.2832f);
  struct Quad {
    SoftVertex a, b, c, d;
  };
  std::vector<Quad> quads;
  for (int i = 0; i < 1000; ++i) {
    const float px = x(gen), py = y(gen), angle = turn(gen);
    const float dx = std::cos(angle), dy = std::sin(angle), mx = dy * 2, my = -dx * 2;
    const float ex = px + dx * 15, ey = py + dy * 15;
    quads.push_back({Corner(px + mx, py + my), Corner(px - mx, py - my), Corner(ex - mx, ey - my), Corner(ex + mx, ey + my)});
  }
  for (auto _ : state) {
    for (const Quad& q : quads) softraster::FillQuad(s.target(), q.a, q.b, q.c, q.d);
    benchmark::DoNotOptimize(s.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(quads.size()));
}
BENCHMARK(LineSegments)->Unit(benchmark::kMicrosecond);

// A 40-pixel arrow head: an opaque triangle with soft edges in a clear square, premultiplied.
SoftTexture ArrowHead() {
  constexpr int kSide = 40;
  SoftTexture t;
  t.width = t.height = kSide;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Inside when below the top edge and within both slanted sides (pointing down).
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      const float top = fy - 6, left = (fx - 4) - (fy - 6) * 0.5f, right = (36 - fx) - (fy - 6) * 0.5f;
      const float inside = std::clamp(std::min({top, left, right}) + 0.5f, 0.0f, 1.0f);
      const auto a = static_cast<std::uint32_t>(inside * 255 + 0.5f);
      t.pixels.push_back((41 * a / 255) | ((61 * a / 255) << 8) | ((94 * a / 255) << 16) | (a << 24));
    }
  t.FindRows();
  t.serial = 1;
  return t;
}

// About a frame's worth: 60 heads at fractional places, each turned its own way.
void TurnedArrowHeads(benchmark::State& state) {
  Surface s;
  const SoftTexture head = ArrowHead();
  std::mt19937 gen(4);
  std::uniform_real_distribution<float> x(40, kWidth - 40), y(40, kHeight - 40), turn(0, 6.2832f);
  std::vector<SoftVertex> corners;
  for (int i = 0; i < 60; ++i) {
    const float cx = x(gen), cy = y(gen), angle = turn(gen), c = std::cos(angle) * 20, sn = std::sin(angle) * 20;
    const SoftVertex q[4] = {Corner(cx - c + sn, cy - sn - c, 0, 0), Corner(cx + c + sn, cy + sn - c, 40, 0), Corner(cx + c - sn, cy + sn + c, 40, 40),
                             Corner(cx - c - sn, cy - sn + c, 0, 40)};
    for (int k : {0, 1, 2, 2, 3, 0}) corners.push_back(q[k]);
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < corners.size(); i += 3) softraster::Triangle(s.target(), corners[i], corners[i + 1], corners[i + 2], &head);
    benchmark::DoNotOptimize(s.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(corners.size() / 6));
}
BENCHMARK(TurnedArrowHeads)->Unit(benchmark::kMicrosecond);

// About a frame's worth: 240 discs of radius 40 to 60, opaque, at fractional places.
void Discs(benchmark::State& state) {
  Surface s;
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> x(80, kWidth - 80), y(80, kHeight - 80), r(40, 60);
  struct Disc {
    float cx, cy, r;
  };
  std::vector<Disc> discs;
  for (int i = 0; i < 240; ++i) discs.push_back({x(gen), y(gen), r(gen)});
  const SoftTint magenta{200, 50, 127, 255};
  for (auto _ : state) {
    for (const Disc& d : discs)
      softraster::FillCircle(s.target(), {d.cx - d.r - 1, d.cy - d.r - 1, d.cx + d.r + 1, d.cy + d.r + 1}, d.cx, d.cy, d.r, magenta);
    benchmark::DoNotOptimize(s.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(discs.size()));
}
BENCHMARK(Discs)->Unit(benchmark::kMicrosecond);

}  // namespace
