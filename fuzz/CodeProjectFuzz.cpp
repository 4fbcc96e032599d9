// A state program file as the code store reads it: any bytes are refused or read without a crash,
// and a program that was read writes out and reads back to the same text without a complaint, so
// everything the reader keeps the editor can save and load again.
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "projects/ProjectFile.h"
#include "engine/scene/Scene.h"
#include "statemachine/editor/ProjectCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), engine::Scene::Reset(), true);
  (void)quiet;
  auto record = ProjectCode::Read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!record) return 0;
  const std::string written = Zukiworks::Orrery::ProjectFile::Write(*record);
  auto again = ProjectCode::Read(written);
  if (!again) std::abort();
  if (Zukiworks::Orrery::ProjectFile::Write(*again) != written) std::abort();
  if (static_cast<int>(again->StateIds().size()) > ProjectCodeXml::kMaxStates) std::abort();
  return 0;
}
