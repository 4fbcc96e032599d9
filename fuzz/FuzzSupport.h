#pragma once
// Shared set-up of the fuzz targets: no log output per input, and a private temporary data
// folder (the only place a target writes), removed when the run ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace fuzzsupport {

// The log still formats every line (that code runs on outside input too) but prints none.
inline void Quiet() { engine::Log::SetConsole(false); }

// A fresh folder under the system's temporary folder, made once per process and set as the data
// folder; it is removed at exit.
inline const std::string& TempFolder() {
  // Never destroyed, so the exit handler can still read it.
  static const std::string* folder = [] {
    auto* path = new std::string((std::filesystem::temp_directory_path() / "robokit-fuzz-XXXXXX").string());
    if (!mkdtemp(path->data())) std::abort();
    engine::Storage::SetDataPath(*path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(*folder, ignored);
    });
    return path;
  }();
  return *folder;
}

// A file of `name` in the temporary folder holding exactly `bytes`.
inline std::string WriteTempFile(std::string_view name, const std::uint8_t* bytes, std::size_t size) {
  std::string path = TempFolder() + "/" + std::string(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(bytes, 1, size, f);
  std::fclose(f);
  return path;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzsupport
