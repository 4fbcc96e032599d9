#pragma once
// What the block benchmarks share: the programs they run on (stacks of ten blocks, one long
// stack), a bare workspace to read a program file into, and the block editor screen opened on a
// program at the tablet's size.
#include <string>

#include "bench/support/ScreenFrames.h"
#include "blocks/editor/ScratchEditorScreen.h"
#include "blocks/editor/ScratchProgramFile.h"
#include "blocks/editor/ScratchProject.h"
#include "blocks/editor/ScratchProjectXml.h"
#include "engine/core/StaticState.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "handover/Handover.h"

namespace benchsupport {

// A reporter of `type` in a block's slot `id`, given by block `next`.
inline ScratchPartXml Reporter(const char* type, const char* id, const char* value, int next) {
  ScratchPartXml part;
  part.type = type;
  part.id = id;
  part.value = value;
  part.next = next;
  return part;
}

// Stacks of ten blocks ("start", then eight motion and visual blocks hanging below it, the "add"
// reporter in the drive's distance) up to `blocks` blocks; stack k's start block stands at
// place(k).
template <class Place>
ScratchProjectXml TenBlockStacks(int blocks, Place&& place) {
  ScratchProjectXml xml;
  xml.name = "Bench";
  xml.motorSetup.rotations.assign(6, MotorController::Rotation::Left);
  constexpr int Stacked = 9;  // the blocks of a stack; the reporter follows them
  const char* kinds[] = {"start", "drive", "set led", "wait", "show image", "turn", "play note", "set motor", "blink", "add"};
  int id = 1;
  for (int stack = 0; stack * 10 < blocks; ++stack) {
    const engine::Vector2 at = place(stack);
    const int first = id;
    for (int k = 0; k < 10; ++k, ++id) {
      ScratchBlockXml b{kinds[k], id, at.x, at.y, {}, {}};
      if (k < Stacked) b.connectors = {k == Stacked - 1 ? 0 : id + 1};
      if (k == 1) b.elements.push_back(Reporter("ScratchNumberVariable", "distance", "20", first + Stacked));
      xml.blocks.push_back(std::move(b));
    }
  }
  return xml;
}

// The editor benchmarks' program: ten stacks a row, 700 apart, rows 900 apart.
inline ScratchProjectXml EditorGrid(int blocks) {
  return TenBlockStacks(blocks, [](int stack) {
    return engine::Vector2{static_cast<float>((stack % 10) * 700), static_cast<float>(-(stack / 10) * 900)};
  });
}

// One stack of `length` blocks: "start", then drive, set led, wait and turn in turn, every tenth
// (a wait) with an "add" reporter in its time slot.
inline ScratchProjectXml LongStack(int length) {
  ScratchProjectXml xml;
  xml.motorSetup.rotations.assign(6, MotorController::Rotation::Left);
  const char* kinds[] = {"drive", "set led", "wait", "turn"};
  int id = 1;
  for (int i = 0; i < length; ++i, ++id) {
    // A wait, whatever its turn, so that the reporter has its slot.
    const bool reporter = i % 10 == 3;
    ScratchBlockXml b{i == 0 ? "start" : reporter ? "wait" : kinds[i % 4], id, 0, 0, {}, {}};
    b.connectors = {i + 1 < length ? id + 1 + (reporter ? 1 : 0) : 0};
    if (reporter) b.elements.push_back(Reporter("ScratchNumberVariable", "time", "1", id + 1));
    xml.blocks.push_back(std::move(b));
    if (reporter) xml.blocks.push_back(ScratchBlockXml{"add", ++id, 0, 0, {}, {}});
  }
  return xml;
}

// A workspace's parts without the screen: the tagged content object the blocks go under, the
// motor setup, the variables and the functions.
struct BareWorkspace {
  engine::GameObject* content = nullptr;
  MotorSetup motors;
  ScratchMachine::VariableMap variables;
  ScratchFunctionTable functions;

  BareWorkspace() {
    engine::Log::SetConsole(false);
    content = engine::GameObject::CreateWith<engine::RectTransform>("Content", nullptr);
    content->SetTag("Content");
  }
  ScratchProgramTarget target() { return {content, &motors, &variables, &functions}; }
  // Reads a program file and builds its blocks.
  void Load(const std::string& text) { ScratchProgramFile::Apply(*ScratchProjectXml::Read(text), target()); }
};

// The block editor screen on `program` at the tablet's size, its first two frames run.
inline void OpenBlockEditor(const ScratchProjectXml& program) {
  handover::scratchProject.Set(program);
  OpenTabletScreen(std::string(scratch::kScreenName).c_str(), scratch::RegisterScratchScreen);
}

}  // namespace benchsupport
