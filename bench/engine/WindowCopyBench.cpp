// A drawn tablet picture (1920 × 1200) going into the window's surface and to the display: at the
// window's own size (a full-screen window: a copy), and scaled into a laptop's window nine tenths
// the size (each window pixel mixed from its four nearest). Every frame that changes the whole
// picture pays this. In an X11 window on the display DISPLAY names (a desktop, or Xvfb), the
// display's copy included; without one, on SDL's offscreen driver, whose surface goes to a
// software GL context and costs more than a display's copy.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/render/SoftRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/DrawList.h"

namespace {

using namespace engine;

void BM_ShowWholePictureInWindow(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  ::setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
  const float scale = static_cast<float>(state.range(0)) / 100.0f;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open({.width = 1920, .height = 1200, .dpi = 320, .windowScale = scale});
  if (!window) {
    state.SkipWithError("no window could be opened");
    return;
  }
  // Stripes ten pixels high in changing colours.
  DrawList list;
  for (int k = 0; k < 120; ++k) {
    const Color c{(k % 7) / 6.0f, (k % 5) / 4.0f, (k % 3) / 2.0f, 1};
    const float y = 10.0f * static_cast<float>(k);
    DrawItem item;
    item.vertices = {{{0, y}, c, {0, 0}}, {{1920, y}, c, {1, 0}}, {{1920, y + 10}, c, {1, 1}}, {{0, y + 10}, c, {0, 1}}};
    item.indices = {0, 1, 2, 2, 3, 0};
    list.items.push_back(std::move(item));
  }
  SoftRenderer picture(1920, 1200);
  picture.Draw(list, Color::Black());
  window->Show(picture);  // the new surface
  for (auto _ : state) window->Show(picture);
  state.SetItemsProcessed(state.iterations() * 1920 * 1200);
  window.reset();
  SDL_Quit();
}
BENCHMARK(BM_ShowWholePictureInWindow)->ArgName("window_percent")->Arg(100)->Arg(90)->Unit(benchmark::kMillisecond);

}  // namespace
