#pragma once
// SdlWindow: the app's window, the size of a tablet's or a phone's screen.
//
// The app draws on the CPU, in a SoftRenderer of its own, at the size of the part of the window's
// surface the screen fills (keeping its shape, centred between black bars: PictureSize), so the
// picture goes into the surface as it is and only the part a frame changed goes to the display. A
// picture of another size (the first one, drawn at the device's size while the window opens) is
// scaled into it. Pointer positions are mapped back to device pixels (SdlInput::SetPictureFit). No GPU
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

  // The size of a picture that goes into the window pixel for pixel: the part of its surface the
  // screen fills, taken anew when the window's surface changed (a resize). {0, 0} without a surface.
  struct Size {
    int width = 0, height = 0;
  };
  Size PictureSize();
  // Window pixels per screen pixel: what a draw list made in screen pixels is scaled by to draw it
  // at PictureSize (ScaleDrawList).
  float scale() const { return static_cast<float>(frameWidth_) / static_cast<float>(width_); }

  // Shows the drawn picture; with `damage` (picture pixels, y up: the part the last drawing
  // changed, RedrawGate::damage) only the part it reaches goes to the display. A new surface (the
  // first picture, a resized window) takes the whole picture. A picture of PictureSize goes in as
  // it is; one of another size is scaled to fit.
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
  // Takes the window's surface and places the picture in it; a new surface is to get the next
  // picture whole (`whole_`). False without a surface.
  bool FitFrame();
  // Columns x0..x1 of rows y0..y1 (from the top) of a picture of the frame's size into the
  // window's surface, as they are; the part of the surface they changed.
  SDL_Rect CopyRect(const SoftRenderer& picture, int x0, int y0, int x1, int y1);
  // Rows y0..y1 of a picture of another size, scaled into the frame; the part of the surface they changed.
  SDL_Rect CopyRows(const SoftRenderer& picture, int y0, int y1);
  bool whole_ = true;  // the surface is new: the next picture goes in whole
  SDL_Window* window_;
  // The window's own pixels (SDL's), and where the picture lands in them: the picture at the
  // window's pixel size (a tablet's screen in a window half its size: a quarter of the pixels to
  // make and fill), in the window's byte order.
  SDL_Surface* surface_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  int frameX_ = 0, frameY_ = 0, frameWidth_ = 0, frameHeight_ = 0;
  int width_ = 1, height_ = 1;  // the screen's, in device pixels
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
