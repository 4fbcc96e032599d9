// libFuzzer target: a block program file (downloaded or from the projects folder). The reader
// must refuse or accept any bytes without crashing, an accepted record must write out and read
// back to the same blocks, and building the workspace from it must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "blocks/editor/ScratchProgramFile.h"
#include "engine/core/StaticState.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  auto record = ScratchProjectXml::Read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!record) return 0;
  auto again = ScratchProjectXml::Read(record->Write());
  if (!again || again->blocks.size() != record->blocks.size() || again->variables.size() != record->variables.size())
    std::abort();
  {
    engine::GameObject* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", nullptr);
    content->SetTag("Content");
    MotorSetup motors;
    ScratchMachine::VariableMap variables;
    ScratchFunctionTable functions;
    ScratchProgramFile::Apply(*record, {content, &motors, &variables, &functions});
  }
  engine::StaticState::ResetAll();
  return 0;
}
