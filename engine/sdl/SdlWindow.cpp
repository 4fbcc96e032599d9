#include "engine/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/device/Screen.h"
#include "engine/render/BandPool.h"
#include "engine/render/Offscreen.h"
#include "engine/input/WindowInput.h"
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

std::unique_ptr<SdlWindow> SdlWindow::Open(const DisplaySettings& settings) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse stays the mouse
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and a finger stays a finger
  // The window shows one picture drawn on the CPU: SDL must not put a GL context (a software one,
  // on a machine without a GPU: many threads and a hundred megabytes) behind its surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning(std::string("No window: ") + SDL_GetError());
    return nullptr;
  }
  float scale = settings.windowScale > 0 ? settings.windowScale : FitScale(settings);
  int w = std::max(1, RoundToInt<int>(static_cast<float>(settings.width) * scale));
  int h = std::max(1, RoundToInt<int>(static_cast<float>(settings.height) * scale));
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log::Warning(std::string("No window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log::Warning(std::string("No renderer for the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_RenderSetLogicalSize(renderer, settings.width, settings.height);
  ApplyScreenMetrics(settings);
  Log::Info("Window " + std::to_string(w) + " x " + std::to_string(h) + " showing a " + std::to_string(settings.width) + " x " +
            std::to_string(settings.height) + " screen at " + FormatFloat(settings.dpi) + " dpi");
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, settings));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const DisplaySettings& settings)
    : window_(window),
      renderer_(renderer),
      settings_(settings),
      makingSoft_(std::async(std::launch::async, [w = settings.width, h = settings.height] { return std::make_unique<SoftRenderer>(w, h); })) {
  // The picture's size as the renderer clamps it.
  width_ = std::clamp(settings.width, 1, Offscreen::kMaxSide);
  height_ = std::clamp(settings.height, 1, Offscreen::kMaxSide);
  // The picture is copied into the window's own byte order, so the copy shown needs no conversion.
  const Uint32 format = SDL_GetWindowPixelFormat(window);
  swapRedBlue_ = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  frameFormat_ = swapRedBlue_ ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ABGR8888);
  FitFrame();
}

bool SdlWindow::FitFrame() {
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) ow = width_, oh = height_;
  // The pixels the window shows the screen in (it keeps its shape), never more than the screen's.
  const double scale = std::min(1.0, std::min(static_cast<double>(ow) / width_, static_cast<double>(oh) / height_));
  const int w = std::clamp(static_cast<int>(std::lround(width_ * scale)), 1, width_);
  const int h = std::clamp(static_cast<int>(std::lround(height_ * scale)), 1, height_);
  if (frame_ && w == frameWidth_ && h == frameHeight_) return false;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(renderer_, frameFormat_, SDL_TEXTUREACCESS_STREAMING, w, h);
  frameWidth_ = frame_ ? w : 0;
  frameHeight_ = frame_ ? h : 0;
  if (!frame_) {
    Log::Warning(std::string("Cannot make the window's picture: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
  return true;
}

void SdlWindow::CopyRows(int y0, int y1) {
  if (!frame_ || !soft_) return;
  const SoftRenderer& soft = *soft_;
  const int sw = soft.width(), sh = soft.height(), fw = frameWidth_, fh = frameHeight_;
  const std::uint32_t* source = soft.pixels().data();
  const bool swap = swapRedBlue_;
  auto out = [swap](std::uint32_t p) { return swap ? (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16) : p; };
  void* pixels = nullptr;
  int pitch = 0;
  if (fw == sw && fh == sh) {
    // Whole rows of the damage: rows are what the texture locks cheaply.
    const SDL_Rect rows{0, y0, sw, y1 - y0};
    if (SDL_LockTexture(frame_, &rows, &pixels, &pitch) != 0) return;
    for (int y = y0; y < y1; ++y) {
      const std::uint32_t* src = source + static_cast<std::size_t>(y) * static_cast<std::size_t>(sw);
      auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y - y0) * pitch);
      if (!swap) std::copy_n(src, sw, dst);
      else
        for (int x = 0; x < sw; ++x) dst[x] = out(src[x]);
    }
    SDL_UnlockTexture(frame_);
    return;
  }
  // Scaled down to the window's pixels, each sampled between its four nearest (as the renderer's
  // linear scaling samples): the rows of the window's picture that the damaged rows reach.
  const double sx = static_cast<double>(sw) / fw, sy = static_cast<double>(sh) / fh;
  const int f0 = std::clamp(static_cast<int>(std::floor((y0 - 1) / sy - 0.5)), 0, fh);
  const int f1 = std::clamp(static_cast<int>(std::ceil((y1 + 1) / sy + 0.5)), 0, fh);
  if (f1 <= f0) return;
  const SDL_Rect rows{0, f0, fw, f1 - f0};
  if (SDL_LockTexture(frame_, &rows, &pixels, &pitch) != 0) return;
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
    for (int y = f0 + (f1 - f0) * band / bands, end = f0 + (f1 - f0) * (band + 1) / bands; y < end; ++y) {
      const Tap t = tap((y + 0.5) * sy - 0.5, sh);
      const std::uint32_t* top = source + static_cast<std::size_t>(t.a) * static_cast<std::size_t>(sw);
      const std::uint32_t* bottom = source + static_cast<std::size_t>(t.b) * static_cast<std::size_t>(sw);
      auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y - f0) * pitch);
      for (int x = 0; x < fw; ++x) {
        const Column& c = columns_[static_cast<std::size_t>(x)];
        dst[x] = out(mix(mix(top[c.a], top[c.b], c.f), mix(bottom[c.a], bottom[c.b], c.f), t.f));
      }
    }
  });
  SDL_UnlockTexture(frame_);
}

SdlWindow::~SdlWindow() {
  if (makingSoft_.valid()) makingSoft_.wait();
  if (frame_) SDL_DestroyTexture(frame_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SoftRenderer& SdlWindow::Soft() {
  if (!soft_) soft_ = makingSoft_.get();
  return *soft_;
}

void SdlWindow::Present(const DrawList& list, Color clear) {
  SoftRenderer& soft = Soft();
  Present(list, clear, Rect(0, 0, static_cast<float>(soft.width()), static_cast<float>(soft.height())));
}

void SdlWindow::Present(const DrawList& list, Color clear, const Rect& damage) {
  SoftRenderer& soft = Soft();
  const int h = soft.height();
  const int y0 = std::max(0, h - static_cast<int>(std::ceil(damage.yMax()))), y1 = std::min(h, h - static_cast<int>(std::floor(damage.yMin())));
  if (y1 <= y0) return;
  soft.DrawDamaged(list, clear, damage);
  if (FitFrame()) CopyRows(0, h);  // the window changed size: its picture is made anew
  else CopyRows(y0, y1);
  Show();
}

void SdlWindow::Repaint() {
  if (FitFrame()) CopyRows(0, height_);
  Show();
}

void SdlWindow::Show() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (frame_) SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
