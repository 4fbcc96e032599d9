// The block editor on 500 blocks as the window runs it, at the window's default size (nine tenths
// of a 1920 × 1200 screen: 1728 × 1080): each iteration is one whole frame of the app's own window
// (its SdlApp frame hooks): the pointer's SDL event read, the frame's logic, its draw list at the
// window's pixel size through the redraw gate, drawn where it changed and put into the window's
// surface and to the display (goal: 8 ms of CPU).
// - BM_BlockEditorWindowDragFrame: a finger drags a stack.
// - BM_BlockEditorWindowPanFrame: a finger slides the workspace.
// The time is this thread's; "process_cpu_ms" is the whole process's CPU a frame (the drawing
// threads too); "stale_pixels" counts the window's pixels that differ from the screen drawn whole
// after the sweep (0: nothing stale or cut where parts were drawn and moved). In an X11 window on the display DISPLAY names (a desktop, or Xvfb), else on SDL's
// offscreen driver.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

#include "bench/support/BlockPrograms.h"
#include "bench/support/WorkspaceBackground.h"
#include "blocks/editor/ScratchWorkspace.h"
#include "blocks/elements/ScratchBlock.h"
#include "engine/render/DrawListScale.h"
#include "engine/render/Offscreen.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

using benchsupport::kFrame;

constexpr float kWindowScale = 0.9f;
constexpr int kScreenWidth = 1920, kScreenHeight = 1200;

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One app for the program: its input hook stays ahead of the toolkit's, as in the app.
engine::SdlApp& App() {
  static std::unique_ptr<engine::SdlApp> app = [] {
    const char* display = std::getenv("DISPLAY");
    ::setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
    engine::RunSettings settings;
    settings.display = {.width = kScreenWidth, .height = kScreenHeight, .dpi = 320, .windowScale = kWindowScale};
    return std::make_unique<engine::SdlApp>(settings);
  }();
  return *app;
}

SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 256; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

// A screen point (y up) as the window's point (y down), where the window shows it.
SDL_Point InWindow(engine::Vector2 screen) {
  return {static_cast<int>(screen.x * kWindowScale), static_cast<int>((kScreenHeight - screen.y) * kWindowScale)};
}

void Mouse(Uint32 type, SDL_Point at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = SDL_GetWindowID(TheWindow());
    e.motion.x = at.x, e.motion.y = at.y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.windowID = SDL_GetWindowID(TheWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x, e.button.y = at.y;
  }
  SDL_PushEvent(&e);
}

// The editor on 500 blocks in the app's window, settled.
bool OpenEditor(benchmark::State& state) {
  App();
  benchsupport::OpenBlockEditor(benchsupport::EditorGrid(500));
  for (int i = 0; i < 120; ++i) engine::FrameLoop::Step(kFrame);
  if (!TheWindow()) {
    state.SkipWithError("no window could be opened");
    return false;
  }
  return true;
}

// The pixels of the window that differ (by more than the rounding of a text's size) from the
// screen drawn whole at the window's size.
long StalePixels() {
  SDL_Surface* surface = SDL_GetWindowSurface(TheWindow());
  if (!surface) return -1;
  engine::DrawList list;
  engine::UiSystem::BuildDrawList(list);
  engine::ScaleDrawList(list, kWindowScale);
  const auto whole = engine::Offscreen::Render(list, surface->w, surface->h, engine::Color::Black());
  if (!whole) return -1;
  long stale = 0;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) {
      Uint8 r = 0, g = 0, b = 0;
      const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
      SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
      const engine::Color32 want = whole->At(x, y);
      stale += std::abs(r - want.r) > 8 || std::abs(g - want.g) > 8 || std::abs(b - want.b) > 8;
    }
  return stale;
}

// One frame per iteration while the finger sweeps back and forth across 180 window pixels, 4 a
// frame, from `at`.
void Sweep(benchmark::State& state, engine::Vector2 at, const std::function<bool()>& moved) {
  SDL_Point p = InWindow(at);
  Mouse(SDL_MOUSEBUTTONDOWN, p);
  engine::FrameLoop::Step(kFrame);
  // Past the drag threshold before the timed frames.
  for (int i = 0; i < 4; ++i) {
    p.x += 4;
    Mouse(SDL_MOUSEMOTION, p);
    engine::FrameLoop::Step(kFrame);
  }
  bool movedOnce = moved();
  int step = 0;
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    p.x += (step++ / 45) % 2 ? -4 : 4;
    Mouse(SDL_MOUSEMOTION, p);
    engine::FrameLoop::Step(kFrame);
    movedOnce = movedOnce || moved();
  }
  state.counters["process_cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1000 / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  if (!movedOnce) state.SkipWithError("the finger moved nothing");
  // What the window shows after all those frames drawn in parts is what a whole drawing shows.
  Mouse(SDL_MOUSEBUTTONUP, p);
  engine::FrameLoop::Step(kFrame);
  state.counters["stale_pixels"] = static_cast<double>(StalePixels());
  engine::Scene::Reset();
  handover::scratchProject.Clear();
}

void BM_BlockEditorWindowDragFrame(benchmark::State& state) {
  if (!OpenEditor(state)) return;
  // A block of a stack near the workspace's middle: it takes the blocks below it along.
  for (ScratchBlock* b : engine::Scene::FindObjectsOfType<ScratchBlock>()) {
    auto* rect = b->gameObject()->rectTransform<engine::RectTransform>();
    const engine::Canvas* canvas = engine::Canvas::Of(b->gameObject());
    const engine::Rect bounds = engine::RectTransformUtility::ScreenBounds(*rect, canvas ? canvas->eventCamera() : nullptr);
    // Near its left end: the fields in its middle hold blocks of their own.
    const engine::Vector2 at{bounds.xMin() + 12, bounds.center().y};
    if (!b->startBlock && at.x > 300 && at.x < 1600 && at.y > 300 && at.y < 1000) {
      const engine::Vector3 was = b->gameObject()->transform().position();
      Sweep(state, at, [&] { return b->gameObject()->transform().position().x != was.x; });
      return;
    }
  }
  state.SkipWithError("no block on the screen");
}
BENCHMARK(BM_BlockEditorWindowDragFrame)->Unit(benchmark::kMillisecond);

void BM_BlockEditorWindowPanFrame(benchmark::State& state) {
  if (!OpenEditor(state)) return;
  engine::GameObject* content = engine::Scene::FindObjectOfType<ScratchWorkspace>()->content();
  const float start = content->transform().localPosition().x;
  const auto background = benchsupport::WorkspaceBackground();
  if (!background) {
    state.SkipWithError("no background on the screen");
    return;
  }
  Sweep(state, *background, [&] { return content->transform().localPosition().x != start; });
}
BENCHMARK(BM_BlockEditorWindowPanFrame)->Unit(benchmark::kMillisecond);

}  // namespace
