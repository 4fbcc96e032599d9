#pragma once
// SDL2 device backend: SDL_OpenURL, the system clipboard, the screen saver and full screen.
// The clipboard, the screen saver and full screen need the window (SDL's video): until it is
// open the clipboard is kept in the app, and the last wishes for sleep and full screen are logged
// and kept for the window, which takes them as it comes.
#include <SDL.h>

#include <optional>

#include "engine/device/Device.h"

namespace engine {

class SdlDeviceBackend : public DeviceBackend {
public:
  // The window, once it is open (null until then): it takes the wishes kept so far.
  void SetWindow(SDL_Window* window);

  bool OpenURL(const std::string& url) override;
  bool SetClipboard(const std::string& text) override;
  std::optional<std::string> Clipboard() override;
  void SetKeepAwake(bool awake) override;
  void SetFullScreen(bool on) override;

private:
  SDL_Window* window_ = nullptr;
  HeadlessDeviceBackend fallback_;
  std::optional<bool> keepAwake_, fullScreen_;  // asked for before the window
};

}  // namespace engine
