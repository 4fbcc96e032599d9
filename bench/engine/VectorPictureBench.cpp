// Drawing the hub's largest vector picture (its robot, 640 pixels square on a tablet) whole and
// in bands: a new screen waits for its largest picture.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/sdl/SdlSvg.h"
#include "engine/storage/Storage.h"

namespace {

void BM_LargeVectorPicture(benchmark::State& state) {
  const char* assets = std::getenv("ROBOKIT_ASSETS");
  auto svg = engine::Storage::ReadBytes(std::string(assets ? assets : "assets") + "/sprites/robot_search.svg");
  if (!svg) {
    state.SkipWithError("no picture (set ROBOKIT_ASSETS)");
    return;
  }
  const int bands = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(engine::SdlSvg::RasterizeInBands(*svg, 640, 640, "robot_search", bands));
}
BENCHMARK(BM_LargeVectorPicture)->ArgName("bands")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
