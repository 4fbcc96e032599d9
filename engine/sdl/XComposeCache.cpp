#include "engine/sdl/XComposeCache.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::XComposeCache {

namespace fs = std::filesystem;

std::string Use() {
  if (const char* set = std::getenv("XCOMPOSECACHE"); set && *set) return set;
  const char* home = std::getenv("HOME");
  std::error_code ec;
  if (home && *home == '/' && fs::is_directory(fs::path(home) / ".compose-cache", ec)) return (fs::path(home) / ".compose-cache").string();
  fs::path cache;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') cache = xdg;
  else if (home && *home == '/') cache = fs::path(home) / ".cache";
  else return {};
  const fs::path folder = cache / "robokit" / "compose";
  fs::create_directories(folder, ec);
  if (ec || ::chmod(folder.c_str(), S_IRWXU) != 0) {
    Log::Info("No cache for the keyboard's Compose table in " + folder.string() + (ec ? ": " + ec.message() : ""));
    return {};
  }
  ::setenv("XCOMPOSECACHE", folder.c_str(), 0);
  return folder.string();
}

}  // namespace engine::XComposeCache
