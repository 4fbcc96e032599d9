#pragma once
// VectorCache: the first screen's vector pictures, kept from one start to the next. Drawing the
// hub's icons from their SVG documents is most of its first picture's work (40 ms of the cores
// under load); a later start at the same window size reads them back instead. Each is kept with
// its document and size, and read back only for the same bytes and while the library that drew it
// is the same file, so what it gives is exactly what drawing the document gives. Only pictures drawn until the first picture is shown are kept (one
// screen's worth, at the window's size); files the latest start did not use are removed then.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SoftRaster.h"

namespace engine::VectorCache {

// Keeps and reads pictures in `folder` from now until Stop; an empty folder keeps none. The
// pictures there go first when the library that drew them is not the same file any more (an
// update). Main thread, before the first picture is drawn.
void Use(std::string folder);
// Whether the folder given to Use held pictures drawn by the library as it is now: the first
// screen's pictures are then read back, and the library need not be opened for them. Any thread.
bool HoldsPictures();
// The picture kept for `svg` drawn at `width` x `height`, if any (and while in use). Any thread.
std::optional<SoftTexture> Find(const std::vector<std::uint8_t>& svg, int width, int height);
// Keeps `picture`, drawn from `svg` at its size by the library in file `drawer` (written on the
// writing thread; nothing is kept without that file). Any thread.
void Keep(const std::vector<std::uint8_t>& svg, const SoftTexture& picture, const std::string& drawer);
// Neither keeps nor reads any longer, and removes the files that were neither. Main thread.
void Stop();

}  // namespace engine::VectorCache
