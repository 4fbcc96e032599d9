/*
 * Desktop services go to SDL, while those that need a window go to the headless fallback until
 * SetWindow brings one and replays the last wishes for the screen saver and full screen.
 */
#include "engine/sdl/SdlDevice.h"

#include "engine/core/Log.h"

namespace engine {

bool SdlDeviceBackend::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(std::string("SDL_OpenURL: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlDeviceBackend::SetWindow(SDL_Window* window) {
  // Set first, so that the two setters below reach SDL instead of storing the wish again.
  window_ = window;
  if (!window_) return;
  // SDL's video holds the screen saver off as it starts: unless the app asked to stay awake, the
  // system's own setting holds.
  SetKeepAwake(keepAwake_.value_or(false));
  if (fullScreen_) SetFullScreen(*fullScreen_);
  keepAwake_.reset();
  fullScreen_.reset();
}

bool SdlDeviceBackend::SetClipboard(const std::string& text) {
  if (!window_) return fallback_.SetClipboard(text);
  return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlDeviceBackend::Clipboard() {
  if (!window_) return fallback_.Clipboard();
  char* text = SDL_GetClipboardText();
  std::string value = text ? text : "";
  // The copy above is the app's own; SDL allocated this one, so SDL frees it (null is fine).
  SDL_free(text);
  return value;
}

void SdlDeviceBackend::SetKeepAwake(bool awake) {
  if (!window_) {
    keepAwake_ = awake;
    return fallback_.SetKeepAwake(awake);
  }
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void SdlDeviceBackend::SetFullScreen(bool on) {
  if (!window_) {
    fullScreen_ = on;
    return fallback_.SetFullScreen(on);
  }
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("SDL full screen: ") + SDL_GetError());
}

}  // namespace engine
