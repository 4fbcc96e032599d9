#pragma once
// SdlRender: puts SDL behind the engine's drawing in one call: text measured and drawn by SDL_ttf
// (the toolkit's font backend and the render cache's text rasterizer), SVG pictures rasterized by
// SDL_image, and offscreen pictures drawn by the engine's CPU renderer. Needs no display; tests
// call it too. Shutdown undoes it (fixed-metrics fonts again), empties the render cache and closes
// SDL_ttf.
namespace engine {

class SdlRender {
public:
  static void Install();
  static void Shutdown();
};

}  // namespace engine
