/*
 * Picks the cache root from the environment, creates the named folder below it and restricts it to
 * its owner; an empty string reports failure.
 */
#include "engine/sdl/CacheFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

std::string CacheFolder(std::string_view name) {
  const char* home = std::getenv("HOME");
  fs::path cache;
  // A relative or empty XDG_CACHE_HOME falls through to HOME.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') cache = xdg;
  else if (home && *home == '/') cache = fs::path(home) / ".cache";
  else return {};
  const fs::path folder = cache / "robokit" / name;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || ::chmod(folder.c_str(), S_IRWXU) != 0) {
    Log::Info("No cache folder " + folder.string() + (ec ? ": " + ec.message() : ""));
    return {};
  }
  return folder.string();
}

}  // namespace engine
