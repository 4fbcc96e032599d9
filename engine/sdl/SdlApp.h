#pragma once
// SdlApp: how the app runs on a desktop: in a window (the default) or headless, at 60 frames a
// second, with an optional screenshot, and a clean shutdown when the object goes. A window with
// nothing to do (FrameDemand) sleeps until input, a time asked for or another thread's wake.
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
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/RedrawGate.h"
#include "engine/sdl/SdlDevice.h"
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
  // Starts opening the window on a thread of its own (unless headless), installs the SDL drawing
  // and services and the toolkit's frame hooks. The first frames run while the window opens; it
  // is taken (and its input read) once it is open, at the latest for the first picture.
  explicit SdlApp(RunSettings settings);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Opening or open.
  bool windowed() const { return window_ != nullptr || opening_.valid(); }
  // Runs frames until the window closes (windowed) or for `headlessSeconds`, and at least until
  // the screenshot is written. Returns the number of frames.
  std::int64_t Run(double headlessSeconds);

  // Set once the first screen's first picture is shown (headless, after the first frame; at the
  // latest as the app closes): what the first picture need not wait for can wait for this.
  std::shared_future<void> FirstPictureShown() const { return firstShown_; }

  // Writes the app's screen as it is now to `path` (PNG or JPEG by its extension).
  static bool WriteScreenshot(const std::string& path);

private:
  void AfterFrame();
  void ReleaseFirstPicture();
  // Takes the window once it is open (waiting for it), or runs headless without one.
  void AttachWindow();
  // The picture the window shows (windowed runs), of the size it is drawn at.
  SoftRenderer& Picture(int width, int height);
  RunSettings settings_;
  std::unique_ptr<SdlWindow> window_;
  std::future<std::unique_ptr<SdlWindow>> opening_;  // until AttachWindow takes it
  // The open window's picture size and scale, known before its first (black) repaint has ended
  // and the window is taken: the first picture is drawn at the window's own size when it is
  // known by then. {0, 0} when no window opened.
  struct Fit {
    SdlWindow::Size size;
    float scale = 1;
  };
  std::shared_future<Fit> fitting_;
  std::future<std::unique_ptr<SoftRenderer>> makingPicture_;  // until the first picture takes it
  std::unique_ptr<SoftRenderer> picture_;
  SdlDeviceBackend* services_ = nullptr;  // windowed runs: SDL's audio and device services
  bool realSensors_ = false;
  RedrawGate gate_;
  DrawList scratch_;  // this frame's list; the gate hands back the previous one for reuse
  std::vector<Subscription> hooks_;
  bool screenshotDone_ = false;
  std::int64_t frames_ = 0;
  std::string drawnScreen_;  // the screen the window last drew a frame of
  std::promise<void> firstPicture_;
  std::shared_future<void> firstShown_ = firstPicture_.get_future().share();
  bool firstReleased_ = false;
  double stopAt_ = 0;
};

}  // namespace engine
