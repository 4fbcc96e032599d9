// libFuzzer target: a live layout file as the live store and the shipped workshops read it.
// Any bytes are refused or accepted without crashing; every accepted control either names why
// it cannot be placed or has an index inside its kind's range; an accepted layout writes out and
// reads back to the same controls.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "projects/ProjectFile.h"
#include "live/ControlKinds.h"
#include "live/ProjectLiveXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  using Zukiworks::Orrery::ProjectFile;
  ProjectLiveXml record;
  if (!ProjectFile::Read(std::string_view(reinterpret_cast<const char*>(data), size), record)) return 0;
  for (const ControlXml& control : record.controls) {
    if (ControlKinds::Problem(control)) continue;
    const ControlKind* kind = ControlKinds::Find(control.type);
    if (!kind || control.index < 0 || control.index >= kind->indices) std::abort();
  }
  ProjectLiveXml again;
  if (!ProjectFile::Read(ProjectFile::Write(record), again)) std::abort();
  if (again.name != record.name || again.controls != record.controls) std::abort();
  return 0;
}
