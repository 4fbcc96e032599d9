#pragma once
// SdlText: a text run drawn by SDL_ttf as white glyphs with coverage in alpha, with the fonts the
// toolkit measured with (SdlFonts); the text rasterizer SdlRender::Install gives to RenderCache.
#include <optional>

#include "engine/render/Bitmap.h"
#include "engine/render/SoftRaster.h"
#include "engine/ui/DrawList.h"

namespace engine {

class SdlText {
public:
  // Nothing for a run without visible pixels, a font that does not open or a run too large for SDL_ttf.
  static std::optional<Bitmap> Rasterize(const DrawTextRun& run, int pixelSize);
  // The same as the render cache keeps it, made from the font's pixels in one pass.
  static std::optional<SoftTexture> Texture(const DrawTextRun& run, int pixelSize);
};

}  // namespace engine
