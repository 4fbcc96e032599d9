#pragma once
// SDL2 device backend: SDL_OpenURL, the system clipboard, the screen saver and full screen.
// The clipboard and the screen saver need SDL's video subsystem (the window's); until it runs,
// the clipboard is kept in the app and sleep is left to the system, with a log line.
#include <SDL.h>

#include "engine/device/Device.h"

namespace engine {

class SdlDeviceBackend : public DeviceBackend {
public:
  // The window full screen switches (null until it exists).
  void SetWindow(SDL_Window* window) { window_ = window; }

  bool OpenURL(const std::string& url) override;
  bool SetClipboard(const std::string& text) override;
  std::optional<std::string> Clipboard() override;
  void SetKeepAwake(bool awake) override;
  void SetFullScreen(bool on) override;

private:
  SDL_Window* window_ = nullptr;
  HeadlessDeviceBackend fallback_;
};

}  // namespace engine
