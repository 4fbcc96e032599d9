#include "engine/sdl/SdlText.h"

#include "engine/sdl/SdlBitmap.h"
#include "engine/sdl/SdlFonts.h"

namespace engine {

std::optional<Bitmap> SdlText::Rasterize(const DrawTextRun& run, int pixelSize) {
  TTF_Font* font = SdlFonts::Get(run.font, run.bold, run.italic, pixelSize);
  if (!font) return std::nullopt;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return std::nullopt;  // nothing visible (only spaces of zero width) or too large
  std::optional<Bitmap> b = BitmapOf(surface);
  SDL_FreeSurface(surface);
  return b;
}

}  // namespace engine
