#include "engine/sdl/SdlText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/sdl/SdlBitmap.h"
#include "engine/sdl/SdlFonts.h"

namespace engine {

namespace {
// The run as SDL_ttf draws it; null for nothing to show (only spaces of zero width, a run too
// large, a font that does not open). The caller frees it.
SDL_Surface* Drawn(const DrawTextRun& run, int pixelSize) {
  TTF_Font* font = SdlFonts::Get(run.font, run.bold, run.italic, pixelSize);
  if (!font) return nullptr;
  const std::vector<SdlFonts::Piece> pieces = SdlFonts::Pieces(font, pixelSize, run.text);
  if (pieces.size() == 1 && pieces[0].font == font) return TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
  // Pieces in different fonts side by side on the main font's baseline.
  std::vector<SDL_Surface*> drawn;
  int width = 0, top = 0, bottom = TTF_FontHeight(font);
  const int ascent = TTF_FontAscent(font);
  for (const auto& piece : pieces) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
    drawn.push_back(s);
    if (!s) continue;
    const int y = ascent - TTF_FontAscent(piece.font);
    top = std::min(top, y);
    bottom = std::max(bottom, y + s->h);
    width += s->w;
  }
  SDL_Surface* all = nullptr;
  if (width > 0 && bottom > top && (all = SDL_CreateRGBSurfaceWithFormat(0, width, bottom - top, 32, SDL_PIXELFORMAT_ARGB8888))) {
    SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 255, 255, 255, 0));
    int x = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      SDL_Surface* s = drawn[i];
      if (!s) continue;
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_Rect at{x, ascent - TTF_FontAscent(pieces[i].font) - top, s->w, s->h};
      SDL_BlitSurface(s, nullptr, all, &at);
      x += s->w;
    }
  }
  for (SDL_Surface* s : drawn)
    if (s) SDL_FreeSurface(s);
  return all;
}

// A drawn run's pixels are all white (its colour is applied as it is drawn), so premultiplied each
// is its alpha in every channel: one shift and multiply a pixel instead of three divisions.
SoftTexture WhiteTexture(const SDL_Surface& surface) {
  SoftTexture t;
  t.width = surface.w;
  t.height = surface.h;
  t.pixels.resize(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.pitch));
    std::uint32_t* out = t.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.w);
    for (int x = 0; x < surface.w; ++x) out[x] = (row[x] >> 24) * 0x01010101u;
  }
  t.FindRows();
  return t;
}
}  // namespace

std::optional<Bitmap> SdlText::Rasterize(const DrawTextRun& run, int pixelSize) {
  SDL_Surface* surface = Drawn(run, pixelSize);
  if (!surface) return std::nullopt;
  std::optional<Bitmap> b = BitmapOf(surface);
  SDL_FreeSurface(surface);
  return b;
}

std::optional<SoftTexture> SdlText::Texture(const DrawTextRun& run, int pixelSize) {
  SDL_Surface* surface = Drawn(run, pixelSize);
  if (!surface) return std::nullopt;
  std::optional<SoftTexture> t;
  if (surface->w > 0 && surface->h > 0 && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    SDL_LockSurface(surface);
    t = WhiteTexture(*surface);
    SDL_UnlockSurface(surface);
  } else if (std::optional<Bitmap> b = BitmapOf(surface)) {
    t = SoftTexture::FromBitmap(*b);
  }
  SDL_FreeSurface(surface);
  return t;
}

}  // namespace engine
