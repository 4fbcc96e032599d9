#include "engine/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/device/Screen.h"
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
  const int width = std::clamp(settings.width, 1, Offscreen::kMaxSide), height = std::clamp(settings.height, 1, Offscreen::kMaxSide);
  // The picture is copied into the window's own byte order, so the scaled copy needs no conversion.
  Uint32 format = SDL_GetWindowPixelFormat(window);
  swapRedBlue_ = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  frame_ = SDL_CreateTexture(renderer, swapRedBlue_ ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ABGR8888), SDL_TEXTUREACCESS_STREAMING,
                             width, height);
  if (!frame_) Log::Warning(std::string("Cannot make the window's picture: ") + SDL_GetError());
  else {
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
  }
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
  void* pixels = nullptr;
  int pitch = 0;
  // Whole rows of the damage go to the window's picture: rows are what the texture locks cheaply.
  const SDL_Rect rows{0, y0, soft.width(), y1 - y0};
  if (frame_ && SDL_LockTexture(frame_, &rows, &pixels, &pitch) == 0) {
    const auto w = static_cast<std::size_t>(soft.width());
    const std::uint32_t* src = soft.pixels().data() + static_cast<std::size_t>(y0) * w;
    for (int y = 0; y < y1 - y0; ++y, src += w) {
      auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
      if (!swapRedBlue_) {
        std::copy_n(src, w, dst);
        continue;
      }
      for (std::size_t x = 0; x < w; ++x) {
        std::uint32_t p = src[x];
        dst[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
      }
    }
    SDL_UnlockTexture(frame_);
  }
  Repaint();
}

void SdlWindow::Repaint() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (frame_) SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
