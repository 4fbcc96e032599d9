// libFuzzer target: a project file as any editor's store reads it from the projects folder.
// The reader must refuse or accept any bytes without crashing, and an accepted record must
// write out and read back to the same name, version and id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "projects/ProjectFile.h"

namespace {

struct FuzzProjectXml : Zukiworks::Orrery::ProjectRecord<FuzzProjectXml> {
  static const Zukiworks::Orrery::ProjectFormat& Format() {
    static const Zukiworks::Orrery::ProjectFormat format{.folder = "Fuzz/", .root = "project"};
    return format;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  using Zukiworks::Orrery::ProjectFile;
  FuzzProjectXml record;
  if (!ProjectFile::Read(std::string_view(reinterpret_cast<const char*>(data), size), record)) return 0;
  FuzzProjectXml again;
  if (!ProjectFile::Read(ProjectFile::Write(record), again)) std::abort();
  if (again.name != record.name || again.version != record.version || again.id != record.id) std::abort();
  return 0;
}
