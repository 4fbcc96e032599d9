#pragma once
// VectorCircle: a vector picture that is nothing but one white filled circle (the discs and dots
// the screens are built of), read from its document. Such a picture is drawn as a circle at the
// size it lands at rather than rasterized and sampled: a disc that grows every frame then costs a
// fill, not a new raster and a resample.
//
// The reading is strict: anything beyond an <svg> root holding one <circle> with a white fill and
// no stroke, transform or opacity is not a circle (the picture is rasterized as usual).
#include <optional>
#include <string_view>

namespace engine {

struct VectorCircle {
  float width = 0, height = 0;  // the picture's own size
  // In the picture's own pixels, y down from the top-left.
  float cx = 0, cy = 0, r = 0;
};

std::optional<VectorCircle> ReadVectorCircle(std::string_view svg);

}  // namespace engine
