// The block editor with a large program, as the window runs it. Programs are stacks of ten blocks
// ("start", then nine motion and visual blocks, one with a reporter in its slot):
// - BM_BlockEditorOpen/N: from loading the screen on a program of N blocks to its first drawn
//   frame (goal at 500: 300 ms).
// - BM_BlockEditorRestFrame: ten seconds at rest with 500 blocks as the window's loop runs them
//   (goal: 0.3 % of a core; see TimeRestFrames).
// - BM_BlockEditorDrawnFrame: one frame that draws all of it on 1920 x 1200 (goal: 8 ms).
// - BM_BlockEditorDragFrame: one frame while a finger drags a stack, drawn (goal: 16 ms).
// - BM_BlockEditorPanFrame: one frame while a finger slides the workspace, drawn (goal: 16 ms).
// - BM_BlockEditorDrawOnly: the drawing of the drawn frame alone, its list built once.
// - BM_BlockEditorPointerMoveFrame: one frame while a mouse moves over the blocks without a button:
//   the raycast under it, nothing drawn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <string>

#include "bench/support/BlockPrograms.h"
#include "bench/support/WorkspaceBackground.h"
#include "blocks/editor/ScratchWorkspace.h"
#include "blocks/elements/ScratchBlock.h"
#include "engine/render/RedrawGate.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiInput.h"

namespace {

using benchsupport::kFrame;


// The editor on a program of `blocks` blocks with the window's frames on a tablet-sized surface.
struct Editor {
  std::unique_ptr<engine::FrameRenderer> surface;
  std::optional<benchsupport::WindowFrames> window;
  explicit Editor(int blocks) {
    engine::SdlRender::Install();
    surface = engine::Offscreen::Create(1920, 1200);
    benchsupport::OpenBlockEditor(benchsupport::EditorGrid(blocks));
    window.emplace(*surface);
    window->Settle();
  }
  ~Editor() {
    engine::Scene::Reset();
    handover::scratchProject.Clear();
    window.reset();
    surface.reset();
    engine::SdlRender::Shutdown();
  }
};

void BM_BlockEditorOpen(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  engine::SdlRender::Install();
  auto surface = engine::Offscreen::Create(1920, 1200);
  const ScratchProjectXml program = benchsupport::EditorGrid(blocks);
  for (auto _ : state) {
    benchsupport::OpenBlockEditor(program);
    engine::DrawList list;
    engine::UiSystem::BuildDrawList(list);
    surface->Draw(list, engine::Color::Black());
    state.PauseTiming();
    state.counters["blocks"] = static_cast<double>(engine::Scene::FindObjectsOfType<ScratchBlock>().size());
    engine::Scene::Reset();
    state.ResumeTiming();
  }
  handover::scratchProject.Clear();
  surface.reset();
  engine::SdlRender::Shutdown();
}
BENCHMARK(BM_BlockEditorOpen)->RangeMultiplier(2)->Range(100, 6400)->Unit(benchmark::kMillisecond);

void BM_BlockEditorRestFrame(benchmark::State& state) {
  Editor editor(500);
  benchsupport::TimeRestFrames(state, *editor.surface);
}
BENCHMARK(BM_BlockEditorRestFrame)->Unit(benchmark::kMicrosecond);

void BM_BlockEditorDrawnFrame(benchmark::State& state) {
  Editor editor(500);
  editor.window->Time(state, true);
  state.counters["draw_items"] = static_cast<double>(editor.window->gate.current().items.size());
}
BENCHMARK(BM_BlockEditorDrawnFrame)->Unit(benchmark::kMillisecond);

void BM_BlockEditorDrawOnly(benchmark::State& state) {
  Editor editor(500);
  const engine::DrawList& list = editor.window->gate.current();
  for (auto _ : state) editor.surface->Draw(list, engine::Color::Black());
}
BENCHMARK(BM_BlockEditorDrawOnly)->Unit(benchmark::kMillisecond);

// A block's rectangle on the screen.
engine::Rect OnScreen(ScratchBlock& block) {
  auto* rect = block.gameObject()->rectTransform<engine::RectTransform>();
  const engine::Canvas* canvas = engine::Canvas::Of(block.gameObject());
  return engine::RectTransformUtility::ScreenBounds(*rect, canvas ? canvas->eventCamera() : nullptr);
}

// Far enough past the toolkit's drag threshold (10 pixels) that a held pointer drags.
constexpr float kLead = 24;

// One frame per iteration while the pointer sweeps back and forth across 200 pixels, 4 pixels a
// frame, from `at`: held down (a drag) when `pressed`, else only moving over the screen. The
// pointer first moves kLead pixels untimed, so that a drag has begun before the first timed frame
// and every timed frame is one of the sweep's. `held(pointer)` runs after the last frame, the
// pointer still down.
template <class Held>
void Sweep(benchmark::State& state, Editor& editor, engine::Vector2 at, bool pressed, Held&& held) {
  if (pressed)
    engine::UiInput::MouseButton(0, true, at);
  else
    engine::UiInput::MouseMove(at);
  editor.window->Frame();
  for (float moved = 0; moved < kLead; moved += 4) {
    at.x += 4;
    engine::UiInput::MouseMove(at);
    editor.window->Frame();
  }
  int step = 0;
  for (auto _ : state) {
    at.x += (step++ / 50) % 2 ? -4.0f : 4.0f;
    engine::UiInput::MouseMove(at);
    editor.window->Frame();
  }
  held(at);
  if (!pressed) return;
  engine::UiInput::MouseButton(0, false, at);
  editor.window->Frame();
}
void Sweep(benchmark::State& state, Editor& editor, engine::Vector2 at, bool pressed) {
  Sweep(state, editor, at, pressed, [](engine::Vector2) {});
}

void BM_BlockEditorDragFrame(benchmark::State& state) {
  Editor editor(500);
  // A start block near the workspace's middle, the whole stack below it dragged.
  ScratchBlock* dragged = nullptr;
  for (ScratchBlock* b : engine::Scene::FindObjectsOfType<ScratchBlock>()) {
    const engine::Vector2 at = OnScreen(*b).center();
    if (b->startBlock && at.x > 300 && at.x < 1600 && at.y > 300 && at.y < 1000) {
      dragged = b;
      break;
    }
  }
  if (!dragged) {
    state.SkipWithError("no block on the screen");
    return;
  }
  // The body left of its first label, where no part takes the press.
  const engine::Rect start = OnScreen(*dragged);
  const engine::Vector2 at{start.xMin() + 6, start.center().y};
  engine::GameObject* content = engine::Scene::FindObjectOfType<ScratchWorkspace>()->content();
  Sweep(
      state, editor, at, true,
      [&](engine::Vector2 pointer) {
        // Lifted out of the workspace and kept under the finger (the sweep may end where it began).
        const bool lifted = !dragged->gameObject()->IsDestroying() && !dragged->gameObject()->IsChildOf(content);
        if (!lifted || std::abs(OnScreen(*dragged).xMin() - start.xMin() - (pointer.x - at.x)) > 1)
          state.SkipWithError("the stack did not move with the finger");
      });
}
BENCHMARK(BM_BlockEditorDragFrame)->Unit(benchmark::kMillisecond);

void BM_BlockEditorPointerMoveFrame(benchmark::State& state) {
  Editor editor(500);
  Sweep(state, editor, {900, 600}, false);
}
BENCHMARK(BM_BlockEditorPointerMoveFrame)->Unit(benchmark::kMillisecond);

// A finger on the background slides the whole workspace (goal: 16 ms, as any drag).
void BM_BlockEditorPanFrame(benchmark::State& state) {
  Editor editor(500);
  engine::GameObject* content = engine::Scene::FindObjectOfType<ScratchWorkspace>()->content();
  const float start = content->transform().localPosition().x;
  const auto background = benchsupport::WorkspaceBackground();
  if (!background) {
    state.SkipWithError("no background on the screen");
    return;
  }
  Sweep(state, editor, *background, true);
  if (content->transform().localPosition().x == start) state.SkipWithError("the workspace did not move");
}
BENCHMARK(BM_BlockEditorPanFrame)->Unit(benchmark::kMillisecond);

}  // namespace
