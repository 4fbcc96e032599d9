// A kept vector picture: the file the cache folder holds for a document at a size, read back for
// that document at that size and at two others.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/sdl/VectorCache.h"

namespace {
const std::vector<std::uint8_t> kDocument = {'<', 's', 'v', 'g', '/', '>'};

// The one file kept for kDocument at 3 x 2, made once.
const std::string& KeptFile() {
  static const std::string file = [] {
    const std::string folder = fuzzsupport::TempFolder() + "/pictures";
    engine::Storage::MakeDirs(folder);
    engine::VectorCache::Use(folder);
    engine::SoftTexture picture;
    picture.width = 3;
    picture.height = 2;
    picture.pixels.assign(6, 0xff336699u);
    engine::VectorCache::Keep(kDocument, picture, "/proc/self/exe");
    engine::Storage::FinishWrites();
    const auto files = engine::Storage::ListFiles(folder, ".pic");
    if (files.size() != 1) std::abort();
    return files.front();
  }();
  return file;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  const std::string& file = KeptFile();
  const std::string name = file.substr(fuzzsupport::TempFolder().size() + 1);
  fuzzsupport::WriteTempFile(name, data, size);
  for (auto [w, h] : {std::pair{3, 2}, std::pair{2, 3}, std::pair{1, 1}}) engine::VectorCache::Find(kDocument, w, h);
  return 0;
}
