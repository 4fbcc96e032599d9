// Drawing one frame of a 2,000-element canvas on the CPU renderer (images of every kind, masked
// rows and text), side by side with building its draw list, and what a frame costs when something
// changed (built, compared, drawn) and when nothing did (built and compared only).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Offscreen.h"
#include "engine/render/RedrawGate.h"
#include "engine/render/RenderCache.h"
#include "engine/render/Textures.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRender.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

constexpr int kElements = 2000;
constexpr int kWidth = 1920, kHeight = 1200;

// A 32 x 32 panel as the app's sprites are: rounded corners with soft edges, a darker rim 8 pixels
// wide and one colour inside.
Bitmap PanelTexture() {
  Bitmap b(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float dx = std::max({8.0f - (static_cast<float>(x) + 0.5f), static_cast<float>(x) + 0.5f - 24.0f, 0.0f});
      float dy = std::max({8.0f - (static_cast<float>(y) + 0.5f), static_cast<float>(y) + 0.5f - 24.0f, 0.0f});
      float d = std::sqrt(dx * dx + dy * dy);
      auto alpha = static_cast<std::uint8_t>(std::clamp(8.0f - d, 0.0f, 1.0f) * 255.0f);
      bool rim = d > 5 || x < 3 || y < 3 || x > 28 || y > 28;
      b.Set(x, y, rim ? Color32{160, 90, 30, alpha} : Color32{200, 120, 40, alpha});
    }
  return b;
}

// Rows of 20 cells, each row under a mask; cells cycle through simple, sliced, filled and text.
void BuildCanvas() {
  Scene::Reset();
  UiSystem::Reset();
  UiSystem::Install();
  ScreenInfo::SetSize(kWidth, kHeight);
  Textures::Register("bench/cell", PanelTexture());
  SpritePtr sprite = Textures::LoadSprite("bench/cell", {8, 8, 8, 8});
  GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
  root->AddComponent<Canvas>();
  GameObject* row = nullptr;
  for (int i = 0; i < kElements; ++i) {
    int col = i % 20, line = i / 20;
    if (col == 0) {
      row = GameObject::CreateWith<RectTransform>("Row", root);
      RectOf(row)->SetSizeDelta({static_cast<float>(kWidth) - 40, 15});
      RectOf(row)->SetAnchoredPosition({0, static_cast<float>(kHeight) / 2 - 16 * static_cast<float>(line % 75) - 10});
      row->AddComponent<RectMask>();
    }
    GameObject* cell = GameObject::CreateWith<RectTransform>("Cell", row);
    RectOf(cell)->SetSizeDelta({88, 15});
    RectOf(cell)->SetAnchoredPosition({-900 + 94 * static_cast<float>(col), 0});
    switch (i % 4) {
      case 3: {
        auto* t = cell->AddComponent<Text>();
        t->SetText("Item " + std::to_string(i) + " ∞");
        t->SetFontSize(10);
        break;
      }
      default: {
        auto* img = cell->AddComponent<Image>();
        img->SetSprite(sprite);
        img->SetType(i % 4 == 0 ? ImageType::Simple : i % 4 == 1 ? ImageType::Sliced : ImageType::Filled);
        img->SetFillAmount(0.6f);
        break;
      }
    }
  }
  FrameLoop::Step(1.0 / 60);
}

// Build and draw, on one surface kept from frame to frame (as the window keeps its own).
void BM_DrawCanvasFrameOffscreen(benchmark::State& state) {
  SdlRender::Install();
  BuildCanvas();
  auto surface = Offscreen::Create(kWidth, kHeight);
  DrawList list;
  for (auto _ : state) {
    UiSystem::BuildDrawList(list);
    surface->Draw(list, Color::Black());
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
  state.counters["cache_MB"] = static_cast<double>(RenderCache::bytes()) / (1 << 20);
  surface.reset();
  Scene::Reset();
  SdlRender::Shutdown();
}
BENCHMARK(BM_DrawCanvasFrameOffscreen)->Unit(benchmark::kMillisecond);

// Drawing alone, of a list built once.
void BM_DrawCanvasOnly(benchmark::State& state) {
  SdlRender::Install();
  BuildCanvas();
  auto surface = Offscreen::Create(kWidth, kHeight);
  DrawList list;
  UiSystem::BuildDrawList(list);
  for (auto _ : state) surface->Draw(list, Color::Black());
  surface.reset();
  Scene::Reset();
  SdlRender::Shutdown();
}
BENCHMARK(BM_DrawCanvasOnly)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
  BuildCanvas();
  DrawList list;
  for (auto _ : state) {
    UiSystem::BuildDrawList(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  Scene::Reset();
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

// A whole frame as the window runs it: the frame's logic, the draw list, the gate and, when the
// gate lets the frame through (range 1: something changed), the drawing.
void BM_CanvasFrame(benchmark::State& state) {
  SdlRender::Install();
  BuildCanvas();
  auto surface = Offscreen::Create(kWidth, kHeight);
  RedrawGate gate;
  DrawList list;
  const bool changed = state.range(0) != 0;
  std::int64_t drawn = 0;
  for (auto _ : state) {
    FrameLoop::Step(1.0 / 60);
    UiSystem::BuildDrawList(list);
    if (changed) gate.Invalidate();
    if (gate.Take(list, Color::Black(), kWidth, kHeight)) {
      surface->Draw(gate.current(), Color::Black());
      ++drawn;
    }
  }
  state.counters["drawn"] = static_cast<double>(drawn);
  surface.reset();
  Scene::Reset();
  SdlRender::Shutdown();
}
BENCHMARK(BM_CanvasFrame)->ArgName("changed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
