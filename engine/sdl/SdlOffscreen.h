#pragma once
// SdlOffscreen : FrameRenderer — SDL's software renderer on a plain surface: no window and no
// display needed, so previews, screenshots and tests draw exactly what the window would.
#include <SDL.h>

#include <memory>

#include "engine/render/FrameRenderer.h"
#include "engine/sdl/SdlDrawer.h"

namespace engine {

class SdlOffscreen : public FrameRenderer {
public:
  // Null (logged) when SDL cannot make the surface.
  static std::unique_ptr<SdlOffscreen> Create(int width, int height);
  ~SdlOffscreen() override;

  int width() const override { return surface_->w; }
  int height() const override { return surface_->h; }
  void Draw(const DrawList& list, Color clear) override;
  std::optional<Bitmap> ReadPixels() override;

private:
  SdlOffscreen(SDL_Surface* surface, SDL_Renderer* renderer);
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace engine
