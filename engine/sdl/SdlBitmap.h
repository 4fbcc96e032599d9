#pragma once
// SdlBitmap: an SDL surface's pixels as a Bitmap (R, G, B, A bytes, rows from the top).
#include <SDL.h>

#include <optional>

#include "engine/render/Bitmap.h"

namespace engine {

// Nothing when SDL cannot convert the surface.
std::optional<Bitmap> BitmapOf(SDL_Surface* surface);

}  // namespace engine
