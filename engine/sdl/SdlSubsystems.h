#pragma once
// SdlSubsystems: SDL's subsystems are started and stopped through here, one call at a time. The
// window's opens on a thread of its own while the first screen is built, and a sound may start
// SDL's audio meanwhile: SDL keeps its count of each subsystem's users unguarded.
#include <SDL.h>

namespace engine::SdlSubsystems {

// SDL_InitSubSystem, under the lock: true when they run (SDL_GetError tells why not).
bool Init(Uint32 flags);
// SDL_QuitSubSystem, under the lock.
void Quit(Uint32 flags);

}  // namespace engine::SdlSubsystems
