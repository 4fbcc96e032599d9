// The preferences file: read from the temporary data folder, its keys asked for in both kinds, then
// one value changed so the whole file is written back.
#include "FuzzSupport.h"
#include "engine/storage/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  fuzzsupport::WriteTempFile("Preferences.json", data, size);
  engine::Preferences::Reload();
  for (const char* key : {"launched", "language", "user_email"}) {
    engine::Preferences::GetInt(key, -1);
    engine::Preferences::GetString(key, "none");
  }
  engine::Preferences::SetInt("launched", engine::Preferences::GetInt("launched") + 1);
  return 0;
}
