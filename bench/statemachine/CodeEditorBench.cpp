// The code editor: one frame of its screen with 100 states on it (two tiles each, 99 arrows with a
// trigger tile each): the tiles' logic (arrows following their ends, tool looks, the run control)
// and the draw list, in the "Drawn" case also drawn on the CPU renderer at 1920 x 1200; and the
// save and load of a 255-state program (record built from the tiles, file written, read back and
// built into tiles again).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/ScreenFrames.h"
#include "bench/support/StatePrograms.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiInput.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeScreen.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/ProgramLoader.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/Trigger.h"

namespace {

using benchsupport::kFrame;

void Frame(benchmark::State& state, engine::FrameRenderer* surface) {
  benchsupport::StateScreenWith(100);
  benchsupport::TimeFrames(state, surface);
  state.counters["states"] = static_cast<double>(engine::Scene::FindObjectsOfType<State>().size());
  engine::Scene::Reset();
}

void BM_CodeEditorFrame100States(benchmark::State& state) { Frame(state, nullptr); }
BENCHMARK(BM_CodeEditorFrame100States)->Unit(benchmark::kMicrosecond);

void BM_CodeEditorFrame100StatesDrawn(benchmark::State& state) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) { Frame(state, surface); });
}
BENCHMARK(BM_CodeEditorFrame100StatesDrawn)->Unit(benchmark::kMillisecond);

// 50 states as the window runs them: a frame at rest (goal: under 2 % of a core at 60 frames a
// second, about 0.3 ms), a drawn frame (goal: 8 ms) and a frame while a state is dragged, drawn
// (goal: 16 ms).
void BM_CodeEditorRestFrame50States(benchmark::State& state) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) {
    benchsupport::StateScreenWith(50);
    benchsupport::TimeRestFrames(state, *surface);
    engine::Scene::Reset();
  });
}
BENCHMARK(BM_CodeEditorRestFrame50States)->Unit(benchmark::kMicrosecond);

void BM_CodeEditorDrawnFrame50States(benchmark::State& state) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) {
    benchsupport::StateScreenWith(50);
    benchsupport::TimeFrames(state, surface);
    engine::Scene::Reset();
  });
}
BENCHMARK(BM_CodeEditorDrawnFrame50States)->Unit(benchmark::kMillisecond);

// The drawing of that frame alone, its list built once.
void BM_CodeEditorDrawOnly50States(benchmark::State& state) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) {
    benchsupport::StateScreenWith(50);
    for (int i = 0; i < 60; ++i) engine::FrameLoop::Step(kFrame);
    engine::DrawList list;
    engine::UiSystem::BuildDrawList(list);
    for (auto _ : state) surface->Draw(list, engine::Color::Black());
    engine::Scene::Reset();
  });
}
BENCHMARK(BM_CodeEditorDrawOnly50States)->Unit(benchmark::kMillisecond);

void BM_CodeEditorDragFrame50States(benchmark::State& state) {
  benchsupport::OnTabletSurface([&](engine::FrameRenderer* surface) {
    StateContainer* workspace = benchsupport::StateScreenWith(50);
    for (int i = 0; i < 60; ++i) engine::FrameLoop::Step(kFrame);
    State* dragged = workspace->states().empty() ? nullptr : workspace->states()[workspace->states().size() / 2];
    if (!dragged) {
      state.SkipWithError("no state");
      return;
    }
    auto* rect = dragged->gameObject()->rectTransform<engine::RectTransform>();
    const engine::Canvas* canvas = engine::Canvas::Of(dragged->gameObject());
    engine::Vector2 at = engine::RectTransformUtility::ScreenBounds(*rect, canvas ? canvas->eventCamera() : nullptr).center();
    engine::UiInput::MouseButton(0, true, at);
    engine::FrameLoop::Step(kFrame);
    int step = 0;
    engine::DrawList list;
    for (auto _ : state) {
      at.x += (step++ / 50) % 2 ? -4.0f : 4.0f;
      engine::UiInput::MouseMove(at);
      engine::FrameLoop::Step(kFrame);
      engine::UiSystem::BuildDrawList(list);
      surface->Draw(list, engine::Color::Black());
    }
    engine::UiInput::MouseButton(0, false, at);
    engine::FrameLoop::Step(kFrame);
    engine::Scene::Reset();
  });
}
BENCHMARK(BM_CodeEditorDragFrame50States)->Unit(benchmark::kMillisecond);

void BM_CodeProgramSaveAndLoad255States(benchmark::State& state) {
  const std::string folder = (std::filesystem::temp_directory_path() / "robokit-bench-code").string();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::Storage::SetDataPath(folder);
  StateContainer* workspace = benchsupport::StateScreenWith(255);
  const MotorSetup setup;
  std::optional<std::string> path;
  for (auto _ : state) {
    const ProjectCodeXml record = ProjectCode::BuildProgram(*workspace, nullptr, setup);
    auto saved = ProjectCode::Save("Bench", path, record);
    path = saved->path;
    auto read = ProjectCode::ReadFile(*path);
    state.PauseTiming();
    for (State* s : workspace->states()) engine::Destroy(s->gameObject());
    engine::FrameLoop::Step(kFrame);
    state.ResumeTiming();
    const LoadedProgram loaded = ProgramLoader::Load(*read, *workspace, nullptr);
    benchmark::DoNotOptimize(loaded.states);
  }
  state.counters["states"] = static_cast<double>(workspace->states().size());
  engine::Scene::Reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CodeProgramSaveAndLoad255States)->Unit(benchmark::kMillisecond);

}  // namespace
