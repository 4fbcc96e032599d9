/*
 * Settles on one folder for the Compose cache, the user's own choices first, and touches the
 * environment only when it falls back to the app's folder.
 */
#include "engine/sdl/XComposeCache.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/sdl/CacheFolder.h"

namespace engine::XComposeCache {

namespace fs = std::filesystem;

std::string Use() {
  if (const char* set = std::getenv("XCOMPOSECACHE"); set && *set) return set;
  const char* home = std::getenv("HOME");
  std::error_code ec;
  // A HOME that is not an absolute path is passed over.
  if (home && *home == '/' && fs::is_directory(fs::path(home) / ".compose-cache", ec)) return (fs::path(home) / ".compose-cache").string();
  const std::string folder = CacheFolder("compose");
  if (folder.empty()) return {};
  ::setenv("XCOMPOSECACHE", folder.c_str(), 0);
  return folder;
}

}  // namespace engine::XComposeCache
