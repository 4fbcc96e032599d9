/*
 * Renders draw lists in software into a surface in memory and copies the result out as a Bitmap.
 * Each Draw leaves its pixels in the surface, where ReadPixels finds them.
 */
#include "engine/sdl/SdlOffscreen.h"

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlOffscreen> SdlOffscreen::Create(int width, int height) {
  // ABGR8888 keeps the bytes in R, G, B, A order in memory on every byte order, as Bitmap does.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    Log::Error(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("Cannot make an offscreen renderer: ") + SDL_GetError());
    // No object owns the surface yet, so this path frees it by hand.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlOffscreen>(new SdlOffscreen(surface, renderer));
}

SdlOffscreen::SdlOffscreen(SDL_Surface* surface, SDL_Renderer* renderer)
    : surface_(surface), renderer_(renderer), drawer_(std::make_unique<SdlDrawer>(renderer)) {}

SdlOffscreen::~SdlOffscreen() {
  drawer_.reset();  // its textures belong to the renderer
  // The renderer targets the surface, so it goes first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void SdlOffscreen::Draw(const DrawList& list, Color clear) {
  drawer_->Draw(list, clear, surface_->w, surface_->h);
  // SDL may queue draw commands; presenting flushes them into the surface that ReadPixels copies.
  SDL_RenderPresent(renderer_);
}

std::optional<Bitmap> SdlOffscreen::ReadPixels() {
  Bitmap b(surface_->w, surface_->h);
  if (SDL_LockSurface(surface_) != 0) return std::nullopt;
  const auto* src = static_cast<const std::uint8_t*>(surface_->pixels);
  const std::size_t row = static_cast<std::size_t>(surface_->w) * 4;
  // Row by row, because the surface's pitch may exceed the bitmap's packed width * 4: at width 3,
  // row 2 lands at byte 24 but is read from 2 * pitch.
  for (int y = 0; y < surface_->h; ++y)
    std::memcpy(b.rgba.data() + static_cast<std::size_t>(y) * row, src + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch), row);
  SDL_UnlockSurface(surface_);
  return b;
}

}  // namespace engine
