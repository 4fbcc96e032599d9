#pragma once
// SdlWindow: the app's window, the size of a tablet's or a phone's screen.
//
// The app draws at the device's pixel size on the CPU, in a SoftRenderer of its own (which may be
// drawn before the window is open); the window shows that picture scaled into its own surface
// (keeping its shape, centred between black bars), and only the rows a frame changed go to the
// display. Pointer positions are mapped back to device pixels (SdlInput::SetPictureFit). No GPU
// context and no renderer are made: the one picture a frame needs no GPU, and a software GL stack
// would cost far more memory than the picture. The screen metrics (engine/device's Screen and the
// toolkit's ScreenInfo) come from the same settings (ApplyScreenMetrics).
#include <SDL.h>

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/SoftRenderer.h"

namespace engine {

struct DisplaySettings {
  int width = 1920;         // device pixels
  int height = 1200;
  float dpi = 320;          // 0: unknown
  float windowScale = 0;    // window pixels per device pixel; 0 fits the desktop
  std::string title = "RoboKit";
};

class SdlWindow {
public:
  // Null (logged) when there is no display or SDL cannot make a window. On any one thread, which
  // may be another than the one that uses the window afterwards (SDL's X11 and Wayland windows
  // may be), as long as no other thread uses SDL's video or events meanwhile. It leaves the
  // app's screen metrics alone (ApplyScreenMetrics).
  static std::unique_ptr<SdlWindow> Open(const DisplaySettings& settings);
  // The hints SDL's video reads as it starts, where they are missing (Open sets them too).
  static void SetHints();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Shows the drawn picture (the screen's size); with `damage` (screen pixels, y up: the part the
  // last drawing changed, RedrawGate::damage) only the rows it reaches go to the display. A new
  // surface (the first picture, a resized window) takes the whole picture.
  void Show(const SoftRenderer& picture);
  void Show(const SoftRenderer& picture, const Rect& damage);
  // Shows the picture again (the desktop lost the window's contents); null before the first
  // picture: the window's own black.
  void Repaint(const SoftRenderer* picture);
  SDL_Window* window() const { return window_; }

  // Sets Screen, ScreenInfo and the input's screen size from `settings` (also for headless runs).
  static void ApplyScreenMetrics(const DisplaySettings& settings);

private:
  SdlWindow(SDL_Window* window, const DisplaySettings& settings);
  // Takes the window's surface and places the picture in it; true when the surface is new (its
  // picture is to be copied whole). False without a surface.
  bool FitFrame();
  // Rows y0..y1 of the drawn picture (rows from the top) into the window's surface; the part of
  // the surface they changed.
  SDL_Rect CopyRows(const SoftRenderer& picture, int y0, int y1);
  SDL_Window* window_;
  // The window's own pixels (SDL's), and where the picture lands in them: the picture at the
  // window's pixel size (a tablet's screen in a window half its size: a quarter of the pixels to
  // make and fill), in the window's byte order.
  SDL_Surface* surface_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  int frameX_ = 0, frameY_ = 0, frameWidth_ = 0, frameHeight_ = 0;
  int width_ = 1, height_ = 1;  // the drawn picture's
  bool swapRedBlue_ = false;
  bool converted_ = false;  // a byte order of its own: rows go through `rowsInOrder_`
  std::vector<std::uint32_t> rowsInOrder_;
  struct Column {
    int a, b;
    std::uint32_t f;
  };
  std::vector<Column> columns_;  // reused between copies
  DisplaySettings settings_;
};

}  // namespace engine
