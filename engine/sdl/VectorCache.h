#pragma once
// VectorCache: the first screen's vector pictures, kept from one start to the next. Drawing the
// hub's icons from their SVG documents is most of its first picture's work (40 ms of the cores
// under load); a later start at the same window size reads them back instead. Each is kept with
// its document and size, and read back only for the same bytes, so what it gives is exactly what
// drawing the document gives. Only pictures drawn until the first picture is shown are kept (one
// screen's worth, at the window's size); files the latest start did not use are removed then.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SoftRaster.h"

namespace engine::VectorCache {

// Keeps and reads pictures in `folder` from now until Stop; an empty folder keeps none. Main
// thread, before the first picture is drawn.
void Use(std::string folder);
// The picture kept for `svg` drawn at `width` x `height`, if any (and while in use). Any thread.
std::optional<SoftTexture> Find(const std::vector<std::uint8_t>& svg, int width, int height);
// Keeps `picture`, drawn from `svg` at its size (written on the writing thread). Any thread.
void Keep(const std::vector<std::uint8_t>& svg, const SoftTexture& picture);
// Neither keeps nor reads any longer, and removes the files that were neither. Main thread.
void Stop();

}  // namespace engine::VectorCache
