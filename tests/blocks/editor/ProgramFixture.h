#pragma once
// A workspace's program as its file sees it: the motor setup, variables and functions beside the
// blocks, blocks made through the factory as the editor makes them, and a file loaded into a fresh
// object next to the workspace. The file tests and the round-trip tests share it.
#include <string>
#include <vector>

#include "blocks/ElementHelpers.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/editor/ScratchProgramFile.h"

namespace blocks_test {

class ProgramFixture : public ElementTest {
protected:
  MotorSetup motors;
  ScratchMachine::VariableMap variables;
  ScratchFunctionTable functions;
  ScratchProgramTarget Target(engine::GameObject* into) { return {into, &motors, &variables, &functions}; }

  // A block of `kind` in the workspace (or under `parent`).
  ScratchElement* Make(const std::string& kind, engine::GameObject* parent = nullptr) {
    ScratchFactory& f = ScratchFactory::Of(parent ? *parent : *content);
    f.parent = parent ? parent : content;
    f.globalVariables = &variables;
    f.functions = &functions;
    ScratchElement* e = f.Create(kind);
    EXPECT_NE(e, nullptr) << kind;
    return e;
  }
  static void Hang(ScratchElement* above, ScratchElement* below, int connector = 0) {
    static_cast<ScratchBlock*>(above)->connectors[static_cast<std::size_t>(connector)]->Connect(static_cast<ScratchBlock*>(below));
  }
  // The workspace's file; then the program's variables, functions and motor setup are forgotten,
  // as a fresh start knows nothing of them.
  std::string SaveAndForget(const std::vector<ScratchVariable*>& watches = {}) {
    const std::string text = ScratchProgramFile::Capture(Target(content), watches).Write();
    variables.Clear();
    functions.clear();
    motors = MotorSetup{};
    return text;
  }
  // Loads `text` into a fresh object (`loaded`, its watches in `watched`) and gives the number of
  // blocks made; -1 when the text is no program file.
  int Load(const std::string& text, int maxBlocks = ScratchProgramFile::MaxBlocks) {
    auto xml = ScratchProjectXml::Read(text);
    if (!xml) return -1;
    loaded = Rect("Loaded", nullptr);
    watched = ScratchProgramFile::Apply(*xml, Target(loaded), maxBlocks);
    return Blocks(loaded);
  }
  // What the loaded program saves.
  std::string SavedAgain() { return ScratchProgramFile::Capture(Target(loaded), watched).Write(); }
  static int Blocks(engine::GameObject* root) {
    return static_cast<int>(root->GetComponentsInChildren<ScratchBlock>(true).size() +
                            root->GetComponentsInChildren<ScratchVariable>(true).size());
  }
  engine::GameObject* loaded = nullptr;
  std::vector<ScratchVariable*> watched;
};

}  // namespace blocks_test
