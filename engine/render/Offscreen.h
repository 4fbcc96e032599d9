#pragma once
// Offscreen: draws the same draw lists as the window into pictures, without a window or a display
// (project previews, screenshots, tests). The SDL layer installs the surface maker at start-up
// (SdlRender::Install); without one, rendering logs and gives nothing.
#include <functional>
#include <memory>
#include <optional>

#include "engine/render/FrameRenderer.h"

namespace engine {

class Canvas;

class Offscreen {
public:
  using Factory = std::function<std::unique_ptr<FrameRenderer>(int width, int height)>;
  // Largest side of an offscreen picture, in pixels; larger requests are refused.
  static constexpr int kMaxSide = 8192;

  static void SetFactory(Factory factory);
  static bool available();
  // A surface of the given size; null (logged) without a factory or for a size outside 1..kMaxSide.
  static std::unique_ptr<FrameRenderer> Create(int width, int height);

  // Draws `list` on a fresh surface and reads it back.
  static std::optional<Bitmap> Render(const DrawList& list, int width, int height, Color clear = Color::Clear());
  // One root canvas and the canvases nested in it, through its camera (the camera's target size,
  // or the screen's size on overlay canvases). Lays out pending rectangles first.
  static std::optional<Bitmap> RenderCanvas(Canvas& canvas, Color clear = Color::Clear());
  // Every canvas at the screen's size, as the window shows it (screenshots).
  static std::optional<Bitmap> RenderScreen(Color clear = Color::Black());
};

}  // namespace engine
