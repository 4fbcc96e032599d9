#include "engine/sdl/SdlDevice.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
bool VideoRuns() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

bool SdlDeviceBackend::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(std::string("SDL_OpenURL: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlDeviceBackend::SetClipboard(const std::string& text) {
  if (!VideoRuns()) return fallback_.SetClipboard(text);
  return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlDeviceBackend::Clipboard() {
  if (!VideoRuns()) return fallback_.Clipboard();
  char* text = SDL_GetClipboardText();
  std::string value = text ? text : "";
  SDL_free(text);
  return value;
}

void SdlDeviceBackend::SetKeepAwake(bool awake) {
  if (!VideoRuns()) return fallback_.SetKeepAwake(awake);
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void SdlDeviceBackend::SetFullScreen(bool on) {
  if (!window_) return fallback_.SetFullScreen(on);
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("SDL full screen: ") + SDL_GetError());
}

}  // namespace engine
