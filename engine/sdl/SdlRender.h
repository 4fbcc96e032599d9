#pragma once
// SdlRender: puts SDL behind the engine's drawing in one call: text measured by SDL_ttf (the
// toolkit's font backend) and offscreen pictures from SDL's software renderer, SVG pictures rasterized by SDL_image. Needs no display;
// tests call it too. Shutdown undoes it (fixed-metrics fonts again) and closes SDL_ttf.
namespace engine {

class SdlRender {
public:
  static void Install();
  static void Shutdown();
};

}  // namespace engine
