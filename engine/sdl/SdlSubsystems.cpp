/*
 * Runs SDL's subsystem starts and stops one at a time behind a single mutex.
 */
#include "engine/sdl/SdlSubsystems.h"

#include <mutex>

namespace engine::SdlSubsystems {

namespace {
std::mutex& Lock() {
  // Built on first use, so even static initializers can call Init.
  static std::mutex lock;
  return lock;
}
}  // namespace

bool Init(Uint32 flags) {
  std::lock_guard<std::mutex> hold(Lock());
  return SDL_InitSubSystem(flags) == 0;
}

void Quit(Uint32 flags) {
  std::lock_guard<std::mutex> hold(Lock());
  SDL_QuitSubSystem(flags);
}

}  // namespace engine::SdlSubsystems
