#include "engine/sdl/SdlText.h"

#include <algorithm>
#include <vector>

#include "engine/sdl/SdlBitmap.h"
#include "engine/sdl/SdlFonts.h"

namespace engine {

std::optional<Bitmap> SdlText::Rasterize(const DrawTextRun& run, int pixelSize) {
  TTF_Font* font = SdlFonts::Get(run.font, run.bold, run.italic, pixelSize);
  if (!font) return std::nullopt;
  const std::vector<SdlFonts::Piece> pieces = SdlFonts::Pieces(font, pixelSize, run.text);
  if (pieces.size() == 1 && pieces[0].font == font) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return std::nullopt;  // nothing visible (only spaces of zero width) or too large
    std::optional<Bitmap> b = BitmapOf(surface);
    SDL_FreeSurface(surface);
    return b;
  }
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
  std::optional<Bitmap> b;
  if (width > 0 && bottom > top)
    if (SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, width, bottom - top, 32, SDL_PIXELFORMAT_ARGB8888)) {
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
      b = BitmapOf(all);
      SDL_FreeSurface(all);
    }
  for (SDL_Surface* s : drawn)
    if (s) SDL_FreeSurface(s);
  return b;
}

}  // namespace engine
