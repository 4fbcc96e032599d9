#pragma once
// SdlApp: how the app runs on a desktop: in a window (the default) or headless, at 60 frames a
// second, with an optional screenshot, and a clean shutdown when the object goes.
//
// Command-line settings it takes out of the argument list:
//   --headless                 no window (also the fallback when there is no display)
//   --screen tablet|phone|WxH  the device's screen in pixels (tablet 1920x1200, phone 2340x1080)
//   --dpi N                    its density (tablet 320, phone 400), which picks the layout style
//   --window-scale S           window pixels per device pixel (default: fit the desktop)
//   --tilt gyro|accel|none     which motion sensors the desktop's tilt keys stand in for
//   --screenshot FILE          a .png or .jpg of the app's screen, written after
//   --screenshot-frame N       frame N (default 1); a headless run lasts until it is written
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/RedrawGate.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {

struct RunSettings {
  bool headless = false;
  DisplaySettings display;
  bool tiltGyroscope = true;
  bool tiltAccelerometer = true;
  std::string screenshot;
  std::int64_t screenshotFrame = 1;

  // Takes the settings above out of `args`, leaving the rest; bad values are logged and ignored.
  static RunSettings Take(std::vector<std::string>& args);
};

class SdlApp {
public:
  // Opens the window (unless headless), installs the SDL drawing, input and services, and the
  // toolkit's frame hooks.
  explicit SdlApp(RunSettings settings);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  bool windowed() const { return window_ != nullptr; }
  // Runs frames until the window closes (windowed) or for `headlessSeconds`, and at least until
  // the screenshot is written. Returns the number of frames.
  std::int64_t Run(double headlessSeconds);

  // Writes the app's screen as it is now to `path` (PNG or JPEG by its extension).
  static bool WriteScreenshot(const std::string& path);

private:
  void AfterFrame();
  RunSettings settings_;
  std::unique_ptr<SdlWindow> window_;
  RedrawGate gate_;
  DrawList scratch_;  // this frame's list; the gate hands back the previous one for reuse
  std::vector<Subscription> hooks_;
  bool screenshotDone_ = false;
  std::int64_t frames_ = 0;
  std::string drawnScreen_;  // the screen the window last drew a frame of
  double stopAt_ = 0;
};

}  // namespace engine
