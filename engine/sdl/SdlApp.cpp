#include "engine/sdl/SdlApp.h"

#include "engine/sdl/DisplayLoss.h"

#include <chrono>
#include <csignal>
#include <future>
#include <limits>
#include <optional>

#include <sys/resource.h>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Microphone.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/TiltStandIn.h"
#include "engine/render/BandPool.h"
#include "engine/render/DrawListScale.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Offscreen.h"
#include "engine/render/RenderCache.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlMemory.h"
#include "engine/sdl/SdlRender.h"
#include "engine/sdl/SdlServices.h"
#include "engine/sdl/SdlSvg.h"
#include "engine/sdl/VectorCache.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr int kMinSide = 100;

struct ScreenPreset {
  const char* name;
  int width, height;
  float dpi;
};
// A 7-inch tablet and a 6.4-inch phone: one on each side of the small-screen rule (6.5 inches).
constexpr ScreenPreset kPresets[] = {{"tablet", 1920, 1200, 320}, {"phone", 2340, 1080, 400}};

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  bool okW = false, okH = false;
  long long w = ParseInt(text.substr(0, x), 0, &okW), h = ParseInt(text.substr(x + 1), 0, &okH);
  if (!okW || !okH || w < kMinSide || h < kMinSide || w > Offscreen::kMaxSide || h > Offscreen::kMaxSide) return std::nullopt;
  return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

// SDL turns SIGINT and SIGTERM into a quit request that the next gathering of events finds; a
// window at rest gathers only when woken, so its handler is followed by a wake.
using SignalHandler = void (*)(int);
SignalHandler sdlHandlers[2] = {nullptr, nullptr};
constexpr int kQuitSignals[2] = {SIGINT, SIGTERM};

void WakeAfterSdl(int signal) {
  for (int i = 0; i < 2; ++i)
    if (kQuitSignals[i] == signal && sdlHandlers[i]) sdlHandlers[i](signal);
  FrameDemand::Wake();
}

void WakeOnQuitSignals() {
  for (int i = 0; i < 2; ++i) {
    struct sigaction current {};
    if (sigaction(kQuitSignals[i], nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0) continue;
    // Only SDL's own handler is followed: a default or ignored signal is left as it is.
    if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN || current.sa_handler == &WakeAfterSdl) continue;
    sdlHandlers[i] = current.sa_handler;
    struct sigaction mine = current;
    mine.sa_handler = &WakeAfterSdl;
    sigaction(kQuitSignals[i], &mine, nullptr);
  }
}

// What every thread of the process has run so far, with the kernel's work for it (the program's
// loading included): under load the start's CPU decides how soon it gets its turns.
long ProcessCpuMilliseconds() {
  rusage used {};
  if (getrusage(RUSAGE_SELF, &used) != 0) return -1;
  return (used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1000L + (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1000L;
}

// SDL's handlers back before SDL quits, which puts its own defaults back then.
void RestoreQuitSignals() {
  for (int i = 0; i < 2; ++i) {
    if (!sdlHandlers[i]) continue;
    struct sigaction current {};
    if (sigaction(kQuitSignals[i], nullptr, &current) == 0 && current.sa_handler == &WakeAfterSdl) {
      current.sa_handler = sdlHandlers[i];
      sigaction(kQuitSignals[i], &current, nullptr);
    }
    sdlHandlers[i] = nullptr;
  }
}

}  // namespace

RunSettings RunSettings::Take(std::vector<std::string>& args) {
  RunSettings s;
  std::optional<float> dpi;
  std::optional<float> presetDpi;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string key = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 < args.size()) return args[++i];
      Log::Warning("Ignoring " + key + ": it needs a value");
      return std::nullopt;
    };
    auto ignore = [&key](const std::string& v, const char* why) { Log::Warning("Ignoring " + key + " " + v + ": " + why); };
    if (key == "--headless") {
      s.headless = true;
    } else if (key == "--screen") {
      auto v = value();
      if (!v) continue;
      bool found = false;
      for (const ScreenPreset& p : kPresets)
        if (*v == p.name) {
          s.display.width = p.width;
          s.display.height = p.height;
          presetDpi = p.dpi;
          found = true;
        }
      if (found) continue;
      if (auto size = ParseSize(*v)) {
        s.display.width = size->first;
        s.display.height = size->second;
      } else {
        ignore(*v, "use tablet, phone or WIDTHxHEIGHT (100 to 8192 pixels)");
      }
    } else if (key == "--dpi") {
      auto v = value();
      if (!v) continue;
      bool ok = false;
      float d = ParseFloat(*v, 0, &ok);
      if (ok && d >= 0 && d <= 2000) dpi = d;
      else ignore(*v, "not a density (0 to 2000 dots per inch)");
    } else if (key == "--window-scale") {
      auto v = value();
      if (!v) continue;
      bool ok = false;
      float f = ParseFloat(*v, 0, &ok);
      if (ok && f >= 0.1f && f <= 4) s.display.windowScale = f;
      else ignore(*v, "not a scale (0.1 to 4)");
    } else if (key == "--tilt") {
      auto v = value();
      if (!v) continue;
      if (*v == "gyro" || *v == "accel" || *v == "none") {
        s.tiltGyroscope = *v == "gyro";
        s.tiltAccelerometer = *v != "none";
      } else {
        ignore(*v, "use gyro, accel or none");
      }
    } else if (key == "--screenshot") {
      if (auto v = value()) s.screenshot = *v;
    } else if (key == "--screenshot-frame") {
      auto v = value();
      if (!v) continue;
      bool ok = false;
      long long n = ParseInt(*v, 0, &ok);
      if (ok && n >= 1) s.screenshotFrame = n;
      else ignore(*v, "not a frame number (1 or more)");
    } else {
      rest.push_back(key);
    }
  }
  if (dpi) s.display.dpi = *dpi;
  else if (presetDpi) s.display.dpi = *presetDpi;
  args = std::move(rest);
  return s;
}

SdlApp::SdlApp(RunSettings settings) : settings_(std::move(settings)) {
  SdlMemory::Install();
  // The drawing threads start before any library is opened on a thread of its own: while one
  // is, every thread start waits for it.
  BandPool::Shared();
  SdlFonts::OpenSoon();  // while the window opens: the first screen measures its texts
  SdlWindow::ApplyScreenMetrics(settings_.display);
  if (!settings_.headless) {
    // The window opens on a thread of its own while the first screen is built: SDL's start on a
    // desktop (the display's extensions, its input method, a round trip to the display for each
    // of dozens of requests) is a third of the way to the first picture. This thread uses SDL's
    // video and events only once it is open (AttachWindow).
    SdlWindow::SetHints();
    // The picture's pixels (a whole screen's worth, first touched) are made meanwhile too: the
    // first picture is drawn as soon as the first screen is built, open window or not.
    makingPicture_ = std::async(std::launch::async, [w = settings_.display.width, h = settings_.display.height] {
      return std::make_unique<SoftRenderer>(w, h);
    });
    std::promise<void> sdlOpen;
    // After the window's libraries, which the picture loader would wait for and hold up; not
    // before the first picture is shown when that picture's vector pictures are kept from the
    // last start: opened meanwhile, it took cores and the loader's lock from the drawing threads.
    std::shared_future<void> sdlOpened = sdlOpen.get_future().share();
    if (!VectorCache::HoldsPictures()) SdlSvg::OpenLoaderSoon(sdlOpened);
    std::promise<Fit> fit;
    fitting_ = fit.get_future().share();
    opening_ = std::async(std::launch::async, [display = settings_.display, sdlOpen = std::move(sdlOpen), fit = std::move(fit)]() mutable {
      std::unique_ptr<SdlWindow> window = SdlWindow::Open(display);
      sdlOpen.set_value();
      fit.set_value(window ? Fit{window->PictureSize(), window->scale()} : Fit{});
      // The display's first copy of a window's pixels costs it the most (the shared memory's
      // pages): it is made now, of the black window, rather than with the first picture. Even
      // when that picture already waits: copied into pages the display has not yet seen, and
      // shown then, it comes later than after the black window.
      if (window) window->Repaint(nullptr);
      SDL_TLSCleanup();  // what SDL keeps for this thread (its last error): not freed as it ends
      return window;
    });
    // Sounds, the clipboard and the screen saver from the start: the device keeps what is asked
    // of the window until it is open.
    services_ = &SdlServices::Install();
  } else {
    SdlSvg::OpenLoaderSoon();
    AttachWindow();
  }
  SdlRender::Install();

  // Window events become input before the toolkit routes it in the same phase.
  hooks_.push_back(FrameLoop::AddHook(FramePhase::Input, [this] {
    // Until the window is open there is no input; the first picture waits for it (below).
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) AttachWindow();
    if (opening_.valid()) {
      FrameDemand::Next();
      return;
    }
    if (window_ && !SdlInput::Pump()) FrameLoop::RequestStop();
    if (!realSensors_) TiltStandIn::Step(Time::UnscaledDeltaTime());
    // A held press moves on with time (a long press, a drag at rest that scrolls its list).
    if (UiInput::PrimaryHeld() || !UiInput::touches().empty()) FrameDemand::Next();
  }));
  UiSystem::Install();
  // A frame that shows nothing new is neither drawn nor presented.
  hooks_.push_back(FrameLoop::AddHook(FramePhase::Draw, [this] {
    if (!windowed()) return;
    const std::uint64_t revision = UiSystem::DrawListRevision();
    bool exposed = SdlInput::TakeExposed();
    // Drawn at the window's own pixel size once that is known; a first picture drawn before, at
    // the screen's (the window scales that one, and the next frame draws it again).
    int w = settings_.display.width, h = settings_.display.height;
    float scale = 1;
    if (window_) {
      if (const SdlWindow::Size size = window_->PictureSize(); size.width > 0) w = size.width, h = size.height, scale = window_->scale();
    }
    bool changed = false;
    if (!gate_.Shows(revision, Color::Black(), w, h)) {
      FrameDemand::Next();  // what changed the picture may go on changing it
      UiSystem::BuildDrawList(scratch_);
      // Before the first screen shows anything the window keeps its first (black) contents: an
      // empty picture would cost a whole frame's drawing and copying just before the hub's.
      if (drawnScreen_.empty() && scratch_.items.empty()) {
        if (exposed) window_->Repaint(nullptr);  // only an open window is exposed
        return;
      }
      // The first picture waits for the window's size (known as it opens, before its black
      // repaint): it can be shown only once the window is open anyway, and a picture drawn at
      // the screen's size meanwhile costs four times the pixels, then a scaled copy into the
      // window, both competing with the window's opening for the cores.
      if (!window_ && fitting_.valid())
        if (const Fit& fit = fitting_.get(); fit.size.width > 0) w = fit.size.width, h = fit.size.height, scale = fit.scale;
      ScaleDrawList(scratch_, scale);
      changed = gate_.Take(scratch_, Color::Black(), w, h, revision);
    }
    if (changed) {
      // A new screen's vector pictures are made together, on the drawing threads, before its
      // first picture is drawn; meanwhile this thread makes the pictures of its texts.
      if (Scene::currentScreen() != drawnScreen_)
        RenderCache::PrepareVectors(gate_.current(), [this] { SoftRenderer::PrepareTexts(gate_.current()); });
      // Drawn before the window is taken: the first picture is ready by the time it opens.
      SoftRenderer& picture = Picture(w, h);
      gate_.DrawChanges(picture);
      if (opening_.valid()) AttachWindow();
      if (!window_) return;  // it did not open: the app runs headless
      window_->Show(picture, gate_.damage());
      if (!firstReleased_) {
        ReleaseFirstPicture();
        SdlSvg::OpenLoaderSoon();  // for the next screens' pictures, if the first did not need it
      }
      if (const SdlWindow::Size size = window_->PictureSize(); size.width != w || size.height != h) FrameDemand::Next();
      // The first picture of a new screen: what only the closed screen drew goes.
      if (Scene::currentScreen() != drawnScreen_) {
        if (drawnScreen_.empty() || drawnScreen_ == "splash") {
          Log::Info("First picture of " + Scene::currentScreen() + " shown " +
                    std::to_string(static_cast<int>(RealTime::SinceStartup() * 1000)) + " ms after start, drawn at " +
                    std::to_string(w) + " x " + std::to_string(h) + ", " + std::to_string(ProcessCpuMilliseconds()) +
                    " ms of CPU");
          Log::Flush();  // said when it happens: the rest of the frame may build what the screen left for later
        }
        drawnScreen_ = Scene::currentScreen();
        RenderCache::Release();
      }
    } else if (exposed) {
      window_->Repaint(picture_.get());
    }
  }));
  hooks_.push_back(FrameLoop::AddHook(FramePhase::EndOfFrame, [this] { AfterFrame(); }));
}

void SdlApp::AttachWindow() {
  if (opening_.valid()) {
    window_ = opening_.get();
    if (!window_) {
      Log::Info("Running headless: no display");
      // Made for a window that did not open.
      picture_.reset();
      if (makingPicture_.valid()) makingPicture_.get();
    }
  }
  if (window_) {
    services_->SetWindow(window_->window());
    Clipboard::Install([] { return Device::Clipboard(); }, [](const std::string& text) { Device::SetClipboard(text); });
    realSensors_ = SdlInput::OpenSensors();
    // A frame reads the window's events only when there are some, and a quiet window's wait ends
    // at the first.
    SdlInput::WatchWindow(window_->window());
    // A window with nothing to do sleeps until input, a time asked for, or another thread's work.
    FrameLoop::SetWait(&SdlInput::WaitForInput);
    FrameDemand::SetRests(SdlInput::Watching());
    WakeOnQuitSignals();
    DisplayLoss::Watch();  // the display going away lets the app save first
  }
  if (!realSensors_) TiltStandIn::Install(settings_.tiltGyroscope, settings_.tiltAccelerometer);
}

SoftRenderer& SdlApp::Picture(int width, int height) {
  if (!picture_ && makingPicture_.valid()) picture_ = makingPicture_.get();
  // The pixels made while the window opened serve a picture of its size too (no new pages to touch).
  if (!picture_) picture_ = std::make_unique<SoftRenderer>(width, height);
  else if (picture_->width() != width || picture_->height() != height) picture_->Resize(width, height);
  return *picture_;
}

SdlApp::~SdlApp() {
  ReleaseFirstPicture();  // what waits for it is not held past the app
  if (opening_.valid()) window_ = opening_.get();  // closed below with the rest
  hooks_.clear();
  if (window_) {
    FrameLoop::SetWait(nullptr);
    FrameDemand::SetRests(false);
    SdlInput::WatchWindow(nullptr);
    RestoreQuitSignals();
  }
  Clipboard::Install(nullptr, nullptr);
  if (services_) {
    // SDL's services go before SDL does.
    Microphone::SetBackend(nullptr);
    AudioOutput::SetCurrent(nullptr);
    Device::SetBackend(nullptr);
    SdlInput::CloseSensors();
  }
  window_.reset();
  SdlRender::Shutdown();
  SDL_Quit();
}

bool SdlApp::WriteScreenshot(const std::string& path) {
  auto picture = Offscreen::RenderScreen(Color::Black());
  if (!picture) {
    Log::Warning("Screenshot not written: the screen could not be drawn");
    return false;
  }
  if (!ImageCodec::SaveImage(path, *picture)) return false;
  Log::Info("Screenshot written to " + path);
  return true;
}

void SdlApp::ReleaseFirstPicture() {
  if (firstReleased_) return;
  firstReleased_ = true;
  VectorCache::Stop();  // the first screen's pictures are kept for the next start
  firstPicture_.set_value();
}

void SdlApp::AfterFrame() {
  ++frames_;
  if (!windowed()) ReleaseFirstPicture();  // no picture to wait for
  if (!settings_.screenshot.empty() && !screenshotDone_ && frames_ >= settings_.screenshotFrame) {
    WriteScreenshot(settings_.screenshot);
    screenshotDone_ = true;
  }
  bool screenshotPending = !settings_.screenshot.empty() && !screenshotDone_;
  if (screenshotPending) FrameDemand::Next();  // the frame it waits for is counted, not timed
  if (!windowed() && !screenshotPending && RealTime::SinceStartup() >= stopAt_) FrameLoop::RequestStop();
}

std::int64_t SdlApp::Run(double headlessSeconds) {
  stopAt_ = RealTime::SinceStartup() + headlessSeconds;
  frames_ = 0;
  Time::SetTargetFrameRate(60);
  return FrameLoop::RunRealTime(std::numeric_limits<double>::infinity());
}

}  // namespace engine
