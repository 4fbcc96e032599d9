// The block editor with a large program, as the window runs it. Programs are stacks of ten blocks
// ("start", then nine motion and visual blocks, one with a reporter in its slot):
// - BM_BlockEditorOpen/N: from loading the screen on a program of N blocks to its first drawn
//   frame (goal at 500: 300 ms).
// - BM_BlockEditorRestFrame: one frame at rest with 500 blocks: logic, layout, the draw list and
//   the redraw gate, which stops the drawing (goal: 1 ms).
// - BM_BlockEditorDrawnFrame: one frame that draws all of it on 1920 x 1200 (goal: 8 ms).
// - BM_BlockEditorDragFrame: one frame while a finger drags a stack, drawn (goal: 16 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "handover/Handover.h"
#include "bench/support/ScreenFrames.h"
#include "blocks/editor/ScratchEditorScreen.h"
#include "blocks/editor/ScratchProject.h"
#include "blocks/editor/ScratchProjectXml.h"
#include "blocks/editor/ScratchWorkspace.h"
#include "blocks/elements/ScratchBlock.h"
#include "engine/render/RedrawGate.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiInput.h"

namespace {

using benchsupport::kFrame;

ScratchProjectXml Program(int blocks) {
  ScratchProjectXml xml;
  xml.name = "Bench";
  xml.motorSetup.rotations.assign(6, MotorController::Rotation::Left);
  int id = 1;
  for (int stack = 0; stack * 10 < blocks; ++stack) {
    const char* kinds[] = {"start", "drive", "set led", "wait", "show image", "turn", "play note", "set motor", "add", "blink"};
    const int first = id;
    for (int k = 0; k < 10; ++k) {
      ScratchBlockXml b{kinds[k], id, static_cast<float>((stack % 10) * 700), static_cast<float>(-(stack / 10) * 900), {}, {}};
      if (k < 8) b.connectors = {k == 7 ? 0 : id + 1};
      if (k == 1) {
        ScratchPartXml distance;
        distance.type = "ScratchNumberVariable";
        distance.id = "distance";
        distance.value = "20";
        distance.next = first + 8;
        b.elements.push_back(std::move(distance));
      }
      if (k == 8) b.connectors.clear();
      xml.blocks.push_back(std::move(b));
      ++id;
    }
  }
  return xml;
}

struct Editor {
  std::unique_ptr<engine::FrameRenderer> surface;
  engine::RedrawGate gate;
  engine::DrawList list;
  explicit Editor(int blocks) {
    engine::SdlRender::Install();
    surface = engine::Offscreen::Create(1920, 1200);
    handover::scratchProject.Set(Program(blocks));
    benchsupport::OpenTabletScreen(std::string(scratch::kScreenName).c_str(), scratch::RegisterScratchScreen);
  }
  ~Editor() {
    engine::Scene::Reset();
    handover::scratchProject.Clear();
    surface.reset();
    engine::SdlRender::Shutdown();
  }
  // What the window's frame does; true when it drew.
  bool Frame(bool redraw = false) {
    engine::FrameLoop::Step(kFrame);
    engine::UiSystem::BuildDrawList(list);
    if (redraw) gate.Invalidate();
    if (!gate.Take(list, engine::Color::Black(), 1920, 1200)) {
      engine::EventSystem::current().NoteUnchangedFrame();  // as the window says
      return false;
    }
    surface->DrawDamaged(gate.current(), engine::Color::Black(), gate.damage());
    return true;
  }
  void Settle() {
    for (int i = 0; i < 120; ++i) Frame();
  }
};

void BM_BlockEditorOpen(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  engine::SdlRender::Install();
  auto surface = engine::Offscreen::Create(1920, 1200);
  for (auto _ : state) {
    handover::scratchProject.Set(Program(blocks));
    benchsupport::OpenTabletScreen(std::string(scratch::kScreenName).c_str(), scratch::RegisterScratchScreen);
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
  editor.Settle();
  std::int64_t drawn = 0;
  for (auto _ : state) drawn += editor.Frame() ? 1 : 0;
  state.counters["drawn_share"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BlockEditorRestFrame)->Unit(benchmark::kMillisecond);

void BM_BlockEditorDrawnFrame(benchmark::State& state) {
  Editor editor(500);
  editor.Settle();
  for (auto _ : state) editor.Frame(true);
  state.counters["draw_items"] = static_cast<double>(editor.gate.current().items.size());
}
BENCHMARK(BM_BlockEditorDrawnFrame)->Unit(benchmark::kMillisecond);

// The centre of a block's rectangle on the screen.
engine::Vector2 OnScreen(ScratchBlock& block) {
  auto* rect = block.gameObject()->rectTransform<engine::RectTransform>();
  const engine::Canvas* canvas = engine::Canvas::Of(block.gameObject());
  return engine::RectTransformUtility::ScreenBounds(*rect, canvas ? canvas->eventCamera() : nullptr).center();
}

void BM_BlockEditorDragFrame(benchmark::State& state) {
  Editor editor(500);
  editor.Settle();
  // The first stack's start block, near the workspace's middle.
  ScratchBlock* dragged = nullptr;
  for (ScratchBlock* b : engine::Scene::FindObjectsOfType<ScratchBlock>()) {
    const engine::Vector2 at = OnScreen(*b);
    if (at.x > 300 && at.x < 1600 && at.y > 300 && at.y < 1000) {
      dragged = b;
      break;
    }
  }
  if (!dragged) {
    state.SkipWithError("no block on the screen");
    return;
  }
  engine::Vector2 at = OnScreen(*dragged);
  engine::UiInput::MouseButton(0, true, at);
  editor.Frame();
  int step = 0;
  for (auto _ : state) {
    // Back and forth across 200 pixels, 4 pixels a frame.
    at.x += (step++ / 50) % 2 ? -4.0f : 4.0f;
    engine::UiInput::MouseMove(at);
    editor.Frame();
  }
  engine::UiInput::MouseButton(0, false, at);
  editor.Frame();
}
BENCHMARK(BM_BlockEditorDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace
