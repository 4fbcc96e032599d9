#include "engine/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/device/Screen.h"
#include "engine/render/BandPool.h"
#include "engine/render/Offscreen.h"
#include "engine/input/WindowInput.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlSubsystems.h"
#include "engine/ui/ScreenInfo.h"

namespace engine {

namespace {

// The largest scale (at most 1) at which the window fits nine tenths of the desktop.
float FitScale(const DisplaySettings& s) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 0.5f;
  float fit = std::min(0.9f * static_cast<float>(usable.w) / static_cast<float>(s.width),
                       0.9f * static_cast<float>(usable.h) / static_cast<float>(s.height));
  return std::clamp(fit, 0.1f, 1.0f);
}

// R, G, B, A bytes in memory to B, G, R, A.
std::uint32_t SwapRedBlue(std::uint32_t p) { return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16); }

// A row of `n` pixels from `src` to `dst` with red and blue swapped, eight at a time in the
// compiler's vectors (a whole picture's worth went one pixel at a time: the largest part of a pan
// frame's copy into the window).
void SwapRedBlueRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
  using Eight = std::uint32_t __attribute__((vector_size(32)));
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    Eight p;
    std::memcpy(&p, src + x, sizeof p);
    const Eight q = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    std::memcpy(dst + x, &q, sizeof q);
  }
  for (; x < n; ++x) dst[x] = SwapRedBlue(src[x]);
}

bool ShowsNothing(const char* driver) {
  return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

bool AskedFor(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && driver && SDL_strcasecmp(asked, driver) == 0;
}

}  // namespace

void SdlWindow::ApplyScreenMetrics(const DisplaySettings& s) {
  Screen::SetSize(s.width, s.height);
  Screen::SetDpi(s.dpi);
  ScreenMetrics m;
  m.width = s.width;
  m.height = s.height;
  m.dpi = s.dpi;
  m.safeArea = Screen::safeArea();
  ScreenInfo::Set(m);
  WindowInput::SetScreenSize(s.width, s.height);
}

void SdlWindow::SetHints() {
  // SDL's hints are unguarded, and other threads may read them while the window opens: each is
  // set only where it is missing, which is before SDL first starts and again after SDL_Quit
  // (which clears them all), when no other thread uses SDL.
  auto keep = [](const char* name, const char* value) {
    const char* now = SDL_GetHint(name);
    if (!now || std::strcmp(now, value) != 0) SDL_SetHint(name, value);  // a variable of the environment stands
  };
  keep(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse stays the mouse
  keep(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and a finger stays a finger
  // The window shows one picture drawn on the CPU: SDL must not put a GL context (a software one,
  // on a machine without a GPU: many threads and a hundred megabytes) behind its surface.
  keep(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const DisplaySettings& settings) {
  SetHints();
  if (!SdlSubsystems::Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
    Log::Warning(std::string("No window: ") + SDL_GetError());
    return nullptr;
  }
  // Without a display SDL falls back to a driver that shows nothing: the run then goes on
  // headless, as with no driver at all. Only a driver asked for by name keeps its window (tests
  // and benchmarks ask for the offscreen one).
  if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothing(driver) && !AskedFor(driver)) {
    Log::Info(std::string("No window: SDL's \"") + driver + "\" video driver shows nothing");
    SdlSubsystems::Quit(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  float scale = settings.windowScale > 0 ? settings.windowScale : FitScale(settings);
  int w = std::max(1, RoundToInt<int>(static_cast<float>(settings.width) * scale));
  int h = std::max(1, RoundToInt<int>(static_cast<float>(settings.height) * scale));
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log::Warning(std::string("No window: ") + SDL_GetError());
    SdlSubsystems::Quit(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  if (!SDL_GetWindowSurface(window)) {
    Log::Warning(std::string("No surface for the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SdlSubsystems::Quit(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  Log::Info("Window " + std::to_string(w) + " x " + std::to_string(h) + " showing a " + std::to_string(settings.width) + " x " +
            std::to_string(settings.height) + " screen at " + FormatFloat(settings.dpi) + " dpi");
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, settings));
}

SdlWindow::SdlWindow(SDL_Window* window, const DisplaySettings& settings) : window_(window), settings_(settings) {
  // The picture's size as the renderer clamps it.
  width_ = std::clamp(settings.width, 1, Offscreen::kMaxSide);
  height_ = std::clamp(settings.height, 1, Offscreen::kMaxSide);
  FitFrame();
}

bool SdlWindow::FitFrame() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made again by SDL after a resize
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    if (surface_ || surfaceWidth_ == 0) Log::Warning(std::string("The window has no surface: ") + SDL_GetError());
    surface_ = nullptr;
    surfaceWidth_ = surfaceHeight_ = -1;
    whole_ = true;
    return false;
  }
  if (surface == surface_ && surface->w == surfaceWidth_ && surface->h == surfaceHeight_) return true;
  whole_ = true;
  surface_ = surface;
  surfaceWidth_ = surface->w;
  surfaceHeight_ = surface->h;
  // The picture is copied in the surface's byte order; another than these goes through a row of
  // its own and SDL's conversion.
  const Uint32 format = surface->format->format;
  swapRedBlue_ = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  converted_ = !swapRedBlue_ && format != SDL_PIXELFORMAT_BGR888 && format != SDL_PIXELFORMAT_ABGR8888;
  // The largest scale at which the picture keeps its shape, centred.
  const double scale = std::min(static_cast<double>(surface->w) / width_, static_cast<double>(surface->h) / height_);
  frameWidth_ = std::clamp(static_cast<int>(std::lround(width_ * scale)), 1, surface->w);
  frameHeight_ = std::clamp(static_cast<int>(std::lround(height_ * scale)), 1, surface->h);
  frameX_ = (surface->w - frameWidth_) / 2;
  frameY_ = (surface->h - frameHeight_) / 2;
  int points = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &points, &pointsHigh);
  SdlInput::SetPictureFit({.scale = static_cast<float>(frameWidth_) / static_cast<float>(width_),
                           .x = static_cast<float>(frameX_),
                           .y = static_cast<float>(frameY_),
                           .pixelsPerPoint = points > 0 ? static_cast<float>(surface->w) / static_cast<float>(points) : 1.0f,
                           .windowWidth = static_cast<float>(surface->w),
                           .windowHeight = static_cast<float>(surface->h),
                           .screenWidth = static_cast<float>(width_),
                           .screenHeight = static_cast<float>(height_)});
  // The bars beside the picture, only: the picture's own rows are copied in whole next. A window
  // of the screen's shape has none, and clearing its whole surface first cost a pass over memory
  // just mapped (9 ms for a window the size of a laptop's screen) before the first picture.
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect bars[] = {{0, 0, surface->w, frameY_},
                           {0, frameY_ + frameHeight_, surface->w, surface->h - frameY_ - frameHeight_},
                           {0, frameY_, frameX_, frameHeight_},
                           {frameX_ + frameWidth_, frameY_, surface->w - frameX_ - frameWidth_, frameHeight_}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  return true;
}

SDL_Rect SdlWindow::CopyRect(const SoftRenderer& picture, int x0, int y0, int x1, int y1) {
  if (!surface_ || x1 <= x0 || y1 <= y0) return {};
  const int w = picture.width();
  const std::uint32_t* source = picture.pixels().data();
  SDL_LockSurface(surface_);
  auto* base = static_cast<std::uint8_t*>(surface_->pixels);
  const int pitch = surface_->pitch;
  if (converted_) {
    rowsInOrder_.resize(static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y)
      std::copy(source + static_cast<std::size_t>(y) * w + x0, source + static_cast<std::size_t>(y) * w + x1,
                rowsInOrder_.data() + static_cast<std::size_t>(y - y0) * (x1 - x0));
    SDL_ConvertPixels(x1 - x0, y1 - y0, SDL_PIXELFORMAT_ABGR8888, rowsInOrder_.data(), (x1 - x0) * 4, surface_->format->format,
                      base + static_cast<std::ptrdiff_t>(frameY_ + y0) * pitch + static_cast<std::ptrdiff_t>(frameX_ + x0) * surface_->format->BytesPerPixel,
                      pitch);
  } else {
    // In bands of rows on the drawing threads: a whole picture's worth is a few milliseconds.
    const bool swap = swapRedBlue_;
    const int bands = std::clamp((y1 - y0) / 128, 1, BandPool::Shared().threads() + 1);
    BandPool::Shared().Run(bands, [&](int band) {
      for (int y = y0 + (y1 - y0) * band / bands, end = y0 + (y1 - y0) * (band + 1) / bands; y < end; ++y) {
        const std::uint32_t* src = source + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        std::uint32_t* dst = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(frameY_ + y) * pitch) + frameX_;
        if (swap) SwapRedBlueRow(src + x0, dst + x0, x1 - x0);
        else std::copy(src + x0, src + x1, dst + x0);
      }
    });
  }
  SDL_UnlockSurface(surface_);
  return {frameX_ + x0, frameY_ + y0, x1 - x0, y1 - y0};
}

SDL_Rect SdlWindow::CopyRows(const SoftRenderer& picture, int y0, int y1) {
  if (!surface_) return {};
  const int sw = picture.width(), sh = picture.height(), fw = frameWidth_, fh = frameHeight_;
  const std::uint32_t* source = picture.pixels().data();
  const bool swap = swapRedBlue_;
  // The rows of the window's picture that the damaged rows reach, each window pixel sampled
  // between its four nearest (as linear scaling samples).
  const double sx = static_cast<double>(sw) / fw, sy = static_cast<double>(sh) / fh;
  const int f0 = std::clamp(static_cast<int>(std::floor((y0 - 1) / sy - 0.5)), 0, fh);
  const int f1 = std::clamp(static_cast<int>(std::ceil((y1 + 1) / sy + 0.5)), 0, fh);
  if (f1 <= f0) return {};
  SDL_LockSurface(surface_);
  auto* base = static_cast<std::uint8_t*>(surface_->pixels);
  const int pitch = surface_->pitch;
  // Where row f of the picture goes: straight into the surface, or into a row of our own order.
  if (converted_) rowsInOrder_.resize(static_cast<std::size_t>(fw) * static_cast<std::size_t>(f1 - f0));
  auto row = [&](int f) {
    if (converted_) return rowsInOrder_.data() + static_cast<std::size_t>(f - f0) * static_cast<std::size_t>(fw);
    return reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(frameY_ + f) * pitch) + frameX_;
  };
  struct Tap {
    int a, b;
    std::uint32_t f;  // weight of b, 0..256
  };
  auto tap = [](double at, int size) {
    const double c = std::clamp(at, 0.0, static_cast<double>(size - 1));
    const int a = static_cast<int>(c);
    return Tap{a, std::min(a + 1, size - 1), static_cast<std::uint32_t>(std::lround((c - a) * 256))};
  };
  columns_.resize(static_cast<std::size_t>(fw));
  for (int x = 0; x < fw; ++x) {
    const Tap t = tap((x + 0.5) * sx - 0.5, sw);
    columns_[static_cast<std::size_t>(x)] = {t.a, t.b, t.f};
  }
  // Two channels at a time, 16 bits each: 255 × 256 fits.
  auto mix = [](std::uint32_t p, std::uint32_t q, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((p & 0x00ff00ffu) * g + (q & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag = (((p >> 8) & 0x00ff00ffu) * g + ((q >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
  };
  // In bands of rows on the drawing threads: a whole picture's worth is a few milliseconds.
  const int bands = std::clamp((f1 - f0) / 64, 1, BandPool::Shared().threads() + 1);
  BandPool::Shared().Run(bands, [&](int band) {
    const int first = f0 + (f1 - f0) * band / bands, end = f0 + (f1 - f0) * (band + 1) / bands;
    // Scaled in two passes: each picture row the band reaches is scaled across once, into one of
    // two rows kept here (neighbouring window rows share picture rows), then each window row mixes
    // its two. The same sums as sampling four pixels each, for half the work.
    thread_local std::vector<std::uint32_t> across[2];
    int held[2] = {-1, -1};
    for (std::vector<std::uint32_t>& r : across) r.resize(static_cast<std::size_t>(fw));
    auto scaledAcross = [&](int slot, int y) {
      if (held[slot] == y) return;
      const std::uint32_t* src = source + static_cast<std::size_t>(y) * static_cast<std::size_t>(sw);
      std::uint32_t* to = across[slot].data();
      for (int x = 0; x < fw; ++x) {
        const Column& c = columns_[static_cast<std::size_t>(x)];
        to[x] = mix(src[c.a], src[c.b], c.f);
      }
      held[slot] = y;
    };
    for (int y = first; y < end; ++y) {
      const Tap t = tap((y + 0.5) * sy - 0.5, sh);
      if (held[1] == t.a && held[0] != t.a) {  // the last row's lower picture row is this one's upper
        std::swap(across[0], across[1]);
        std::swap(held[0], held[1]);
      }
      scaledAcross(0, t.a);
      scaledAcross(1, t.b);
      const std::uint32_t* top = across[0].data();
      const std::uint32_t* bottom = across[1].data();
      std::uint32_t* dst = row(y);
      if (swap) for (int x = 0; x < fw; ++x) dst[x] = SwapRedBlue(mix(top[x], bottom[x], t.f));
      else for (int x = 0; x < fw; ++x) dst[x] = mix(top[x], bottom[x], t.f);
    }
  });
  if (converted_)
    SDL_ConvertPixels(fw, f1 - f0, SDL_PIXELFORMAT_ABGR8888, rowsInOrder_.data(), fw * 4, surface_->format->format,
                      base + static_cast<std::ptrdiff_t>(frameY_ + f0) * pitch + static_cast<std::ptrdiff_t>(frameX_) * surface_->format->BytesPerPixel, pitch);
  SDL_UnlockSurface(surface_);
  return {frameX_, frameY_ + f0, fw, f1 - f0};
}

SdlWindow::~SdlWindow() {
  SdlInput::SetPictureFit({});
  SDL_DestroyWindow(window_);  // its surface with it
  SdlSubsystems::Quit(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SdlWindow::Size SdlWindow::PictureSize() {
  if (!FitFrame()) return {};
  return {frameWidth_, frameHeight_};
}

void SdlWindow::Show(const SoftRenderer& picture) {
  whole_ = true;
  Show(picture, {});
}

void SdlWindow::Show(const SoftRenderer& picture, const Rect& damage) {
  if (!FitFrame()) return;
  const int w = picture.width(), h = picture.height();
  const bool fits = w == frameWidth_ && h == frameHeight_;
  if (whole_) {
    // A new surface: the picture goes into it whole.
    if (fits) CopyRect(picture, 0, 0, w, h);
    else CopyRows(picture, 0, h);
    whole_ = false;
    SDL_UpdateWindowSurface(window_);
    return;
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(damage.xMin()))), x1 = std::min(w, static_cast<int>(std::ceil(damage.xMax())));
  const int y0 = std::max(0, h - static_cast<int>(std::ceil(damage.yMax()))), y1 = std::min(h, h - static_cast<int>(std::floor(damage.yMin())));
  if (y1 <= y0 || x1 <= x0) return;
  // Only what this frame changed goes to the display.
  const SDL_Rect changed = fits ? CopyRect(picture, x0, y0, x1, y1) : CopyRows(picture, y0, y1);
  if (changed.w > 0 && changed.h > 0) SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
}

void SdlWindow::Repaint(const SoftRenderer* picture) {
  if (!FitFrame()) return;
  // The surface still holds the last picture unless it is new.
  if (picture && whole_) Show(*picture, {});
  else SDL_UpdateWindowSurface(window_);
}

}  // namespace engine
