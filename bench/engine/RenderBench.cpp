// Drawing one frame of a 2,000-element canvas offscreen: the draw list the toolkit builds, then
// SDL's software renderer (images of every kind, masked rows and text).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Offscreen.h"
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

// Rows of 20 cells, each row under a mask; cells cycle through simple, sliced, filled and text.
void BuildCanvas() {
  Scene::Reset();
  UiSystem::Reset();
  UiSystem::Install();
  ScreenInfo::SetSize(kWidth, kHeight);
  Bitmap texture(32, 32, {200, 120, 40, 255});
  Textures::Register("bench/cell", texture);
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
  surface.reset();
  Scene::Reset();
  SdlRender::Shutdown();
}
BENCHMARK(BM_DrawCanvasFrameOffscreen)->Unit(benchmark::kMillisecond);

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

}  // namespace
