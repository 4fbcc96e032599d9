// The toolkit's per-frame costs on a canvas of 2,000 elements: a full layout pass, one raycast
// (what every pointer costs each frame) and building the draw list.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// 100 rows of 19 cells (plus the rows themselves and the column: 2,001 elements), each cell an image.
struct Screen {
  // Points into the scene, which holds the object, so it is good only until the destructor resets
  // the scene.
  RectTransform* column = nullptr;
  // Clears the scene and the toolkit before building, so that objects left by an earlier benchmark
  // don't add to the cost measured here.
  Screen() {
    Log::SetConsole(false);
    Scene::Reset();
    UiSystem::Reset();
    ScreenInfo::SetSize(1920, 1080);
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    GameObject* col = GameObject::CreateWith<RectTransform>("Column", canvas);
    column = RectOf(col);
    // Anchored to opposite corners with a zero size delta, the column takes the canvas's full
    // size.
    column->SetAnchors({0, 0}, {1, 1});
    column->SetSizeDelta({0, 0});
    col->AddComponent<VerticalLayoutGroup>();
    for (int r = 0; r < 100; ++r) {
      GameObject* row = GameObject::CreateWith<RectTransform>("Row " + std::to_string(r), col);
      auto* h = row->AddComponent<HorizontalLayoutGroup>();
      // A row's preferred width is 19 * 90 + 18 * 2 = 1746, which fits in the 1920 of the screen.
      h->SetSpacing(2);
      for (int c = 0; c < 19; ++c) {
        GameObject* cell = GameObject::CreateWith<RectTransform>("Cell", row);
        cell->AddComponent<Image>();
        auto* e = cell->AddComponent<LayoutElement>();
        e->SetPreferredWidth(90);
        e->SetPreferredHeight(8);
      }
    }
    // Settles the first layout here, outside the timed loops, so the raycast and draw list
    // benchmarks start from placed cells.
    LayoutRebuilder::RunPendingPass();
  }
  ~Screen() { Scene::Reset(); }
};

void BM_LayoutPass2000(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    // Marked anew in every iteration, since the pass works on what is pending and would otherwise
    // find nothing to do after the first.
    LayoutRebuilder::MarkLayoutForRebuild(screen.column);
    LayoutRebuilder::RunPendingPass();
  }
}
BENCHMARK(BM_LayoutPass2000)->Unit(benchmark::kMillisecond);

void BM_Raycast2000(benchmark::State& state) {
  Screen screen;
  PointerEventData probe;
  // The centre of the 1920 x 1080 screen.
  probe.position = {960, 540};
  std::vector<RaycastResult> hits;
  for (auto _ : state) {
    EventSystem::current().RaycastAll(probe, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_Raycast2000)->Unit(benchmark::kMillisecond);

void BM_DrawList2000(benchmark::State& state) {
  Screen screen;
  // Kept across iterations, so storage it has already grown can be used again, as in a running
  // frame loop.
  DrawList list;
  for (auto _ : state) {
    UiSystem::BuildDrawList(list);
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_DrawList2000)->Unit(benchmark::kMillisecond);

}  // namespace
