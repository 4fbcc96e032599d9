/*
 * Looks for a session bus in order of cost: an address in the environment, a socket file, then a
 * launcher program. Only when all three are missing does it overwrite the address with the
 * unreachable one.
 */
#include "engine/sdl/SessionBus.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::SessionBus {

namespace fs = std::filesystem;

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// dbus-launch where the bus library looks for it first, or anywhere on $PATH.
bool LauncherInstalled() {
  const auto runnable = [](const fs::path& folder) { return ::access((folder / "dbus-launch").c_str(), X_OK) == 0; };
  if (runnable("/usr/bin")) return true;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  // An empty entry between colons means the current directory: "/opt/bin::/bin" tries /opt/bin,
  // then ".", then /bin.
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (runnable(folder.empty() ? fs::path(".") : fs::path(folder))) return true;
    // The last entry has no colon; npos + 1 would wrap to 0 and repeat it forever.
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace

bool MarkWhenUnreachable() {
  if (Set("DBUS_SESSION_BUS_ADDRESS")) return false;
  std::error_code ec;
  // With `ec`, a failing check counts as no socket instead of throwing.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && fs::exists(fs::path(runtime) / "bus", ec)) return false;
  if (LauncherInstalled()) return false;
  ::setenv("DBUS_SESSION_BUS_ADDRESS", kUnreachable, 1);
  Log::Info("No session bus: no address, no socket in XDG_RUNTIME_DIR and no dbus-launch; the input method and the keyring are not asked for one");
  return true;
}

}  // namespace engine::SessionBus
