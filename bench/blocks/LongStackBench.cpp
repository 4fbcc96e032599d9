// One long stack of blocks (a start block, then drive, set led, wait and turn in turn, every tenth
// with a reporter in its slot), 100 to 6,400 blocks: read from its file into a workspace, and the
// block editor screen opened on it (its first two frames included). Both grow linearly with the
// stack's length.
#include <benchmark/benchmark.h>

#include <string>

#include "handover/Handover.h"
#include "bench/support/ScreenFrames.h"
#include "blocks/editor/ScratchEditorScreen.h"
#include "blocks/editor/ScratchProgramFile.h"
#include "blocks/editor/ScratchProject.h"
#include "blocks/elements/ScratchBlock.h"
#include "engine/core/StaticState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace {

std::string Stack(int length) {
  ScratchProjectXml xml;
  xml.motorSetup.rotations.assign(6, MotorController::Rotation::Left);
  const char* kinds[] = {"drive", "set led", "wait", "turn"};
  int id = 1;
  for (int i = 0; i < length; ++i, ++id) {
    ScratchBlockXml b{i == 0 ? "start" : kinds[i % 4], id, 0, 0, {}, {}};
    b.connectors = {i + 1 < length ? id + 1 + (i % 10 == 3 ? 1 : 0) : 0};
    if (i % 10 == 3) {  // a "wait" whose time an "add" reporter gives
      ScratchPartXml time;
      time.type = "ScratchNumberVariable";
      time.id = "time";
      time.value = "1";
      time.next = id + 1;
      b.elements.push_back(std::move(time));
      xml.blocks.push_back(std::move(b));
      ++id;
      xml.blocks.push_back(ScratchBlockXml{"add", id, 0, 0, {}, {}});
      continue;
    }
    xml.blocks.push_back(std::move(b));
  }
  return xml.Write();
}

int Length(const ScratchBlock* top) {
  int n = 0;
  for (; top; top = top->Next()) ++n;
  return n;
}

void LoadFile(benchmark::State& state) {
  const std::string text = Stack(static_cast<int>(state.range(0)));
  engine::Log::SetConsole(false);
  int length = 0;
  for (auto _ : state) {
    engine::GameObject* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", nullptr);
    content->SetTag("Content");
    MotorSetup motors;
    ScratchMachine::VariableMap variables;
    ScratchFunctionTable functions;
    auto xml = ScratchProjectXml::Read(text);
    ScratchProgramFile::Apply(*xml, {content, &motors, &variables, &functions});
    state.PauseTiming();
    length = Length(content->GetComponentInChildren<ScratchBlock>());
    engine::StaticState::ResetAll();
    state.ResumeTiming();
  }
  state.counters["stack"] = length;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(LoadFile)->Arg(100)->Arg(400)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond)->Complexity();

void OpenEditor(benchmark::State& state) {
  auto xml = ScratchProjectXml::Read(Stack(static_cast<int>(state.range(0))));
  int length = 0;
  for (auto _ : state) {
    handover::scratchProject.Set(*xml);
    benchsupport::OpenTabletScreen("scratch", scratch::RegisterScratchScreen);
    state.PauseTiming();
    for (ScratchBlock* b : engine::Scene::FindObjectsOfType<ScratchBlock>())
      if (b->startBlock) length = Length(b);
    engine::StaticState::ResetAll();
    state.ResumeTiming();
  }
  state.counters["stack"] = length;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(OpenEditor)->Arg(100)->Arg(400)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(1);

}  // namespace
