#include "engine/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/device/Screen.h"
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
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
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
    : window_(window), renderer_(renderer), drawer_(std::make_unique<SdlDrawer>(renderer)), settings_(settings) {}

SdlWindow::~SdlWindow() {
  drawer_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Present(const DrawList& list, Color clear) {
  drawer_->Draw(list, clear, settings_.width, settings_.height);
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
