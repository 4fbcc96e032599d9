#include "engine/sdl/SdlBitmap.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {
// Each row of a 32-bit surface into the bitmap, through `pixel` (one 32-bit pixel to R, G, B, A
// bytes in memory).
template <class Pixel>
Bitmap RowsOf(SDL_Surface* surface, Pixel pixel) {
  Bitmap b(surface->w, surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                             static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch));
    std::uint8_t* dst = b.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w) * 4;
    for (int x = 0; x < surface->w; ++x) {
      const std::uint32_t p = pixel(src[x]);
      std::memcpy(dst + static_cast<std::size_t>(x) * 4, &p, 4);
    }
  }
  SDL_UnlockSurface(surface);
  return b;
}
}  // namespace

std::optional<Bitmap> BitmapOf(SDL_Surface* surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0) return std::nullopt;
  // The loaders' and the text renderer's own orders are read directly: a whole conversion (a copy
  // of its own) per picture is most of what a screen's first texts cost.
  static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the pixel orders below are read as little-endian words");
  switch (surface->format->format) {
    case SDL_PIXELFORMAT_ABGR8888:  // R, G, B, A bytes already
      return RowsOf(surface, [](std::uint32_t p) { return p; });
    case SDL_PIXELFORMAT_ARGB8888:  // B, G, R, A bytes: red and blue change places
      return RowsOf(surface, [](std::uint32_t p) { return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16); });
    default:
      break;
  }
  // ABGR8888 keeps the bytes in R, G, B, A order in memory, as Bitmap does.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return std::nullopt;
  Bitmap b = RowsOf(rgba, [](std::uint32_t p) { return p; });
  SDL_FreeSurface(rgba);
  return b;
}

}  // namespace engine
