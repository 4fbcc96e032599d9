// Load and save of a 500-block program: parsing, building the workspace, capturing and writing.
#include <benchmark/benchmark.h>

#include <string>

#include "blocks/editor/ScratchProgramFile.h"
#include "engine/core/StaticState.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

// 50 stacks of "start", then nine motion and visual blocks with a reporter in a slot.
std::string Program() {
  ScratchProjectXml xml;
  xml.motorSetup.rotations.assign(6, MotorController::Rotation::Left);
  int id = 1;
  for (int stack = 0; stack < 50; ++stack) {
    const char* kinds[] = {"start", "drive", "set led", "wait", "show image", "turn", "play note", "set motor", "add", "blink"};
    int first = id;
    for (int k = 0; k < 10; ++k) {
      ScratchBlockXml b{kinds[k], id, static_cast<float>(stack * 300), 0, {}, {}};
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
  return xml.Write();
}

engine::GameObject* Content() {
  engine::GameObject* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", nullptr);
  content->SetTag("Content");
  return content;
}

void LoadProgram(benchmark::State& state) {
  const std::string text = Program();
  for (auto _ : state) {
    engine::GameObject* content = Content();
    MotorSetup motors;
    ScratchMachine::VariableMap variables;
    ScratchFunctionTable functions;
    auto xml = ScratchProjectXml::Read(text);
    ScratchProgramFile::Apply(*xml, {content, &motors, &variables, &functions});
    state.PauseTiming();
    engine::StaticState::ResetAll();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadProgram)->Unit(benchmark::kMillisecond);

void SaveProgram(benchmark::State& state) {
  engine::GameObject* content = Content();
  MotorSetup motors;
  ScratchMachine::VariableMap variables;
  ScratchFunctionTable functions;
  ScratchProgramFile::Apply(*ScratchProjectXml::Read(Program()), {content, &motors, &variables, &functions});
  for (auto _ : state) benchmark::DoNotOptimize(ScratchProgramFile::Capture({content, &motors, &variables, &functions}).Write());
  engine::StaticState::ResetAll();
}
BENCHMARK(SaveProgram)->Unit(benchmark::kMillisecond);

}  // namespace

