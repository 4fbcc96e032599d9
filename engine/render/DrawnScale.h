#pragma once
// DrawnScale: how many screen pixels one picture pixel covers where a geometry item draws it,
// so a vector picture can be rasterized at the size it shows.
//
// Each triangle maps texture space to the screen; its scale is the larger of the two axes (a
// stretched picture stays sharp along its long side). The item's scale is the smallest over its
// triangles: the corners of a nine-slice are drawn unscaled and stretched edges must not blow
// them up. Triangles without texture area are skipped; 1 when none is left.
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/DrawList.h"

namespace engine {

// `pictureSize`: the whole picture's own size in pixels (UV 0..1 spans it).
float DrawnScale(const std::vector<DrawVertex>& vertices, const std::vector<std::uint32_t>& indices, Vector2 pictureSize);

}  // namespace engine
