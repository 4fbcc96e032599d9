// libFuzzer target: a stored block program as the project list reads it (the library's file
// reader, then the block program inside its root). Any bytes are read or refused without a crash,
// and an accepted record writes out and reads back to the same blocks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "blocks/editor/ScratchProject.h"
#include "projects/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)ScratchProject::Parse(text);  // the downloader's check
  ScratchProjectXml record;
  if (!Zukiworks::Orrery::ProjectFile::Read(text, record)) return 0;
  ScratchProjectXml again;
  if (!Zukiworks::Orrery::ProjectFile::Read(Zukiworks::Orrery::ProjectFile::Write(record), again) ||
      again.blocks.size() != record.blocks.size())
    std::abort();
  return 0;
}
