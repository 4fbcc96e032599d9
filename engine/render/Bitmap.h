#pragma once
// Bitmap: an RGBA picture with 8 bits a channel, rows from the top (as image files store them).
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width × height × 4 bytes, row 0 at the top

  Bitmap() = default;
  // A picture of one colour.
  Bitmap(int w, int h, Color32 fill = {0, 0, 0, 0});
  bool empty() const { return width <= 0 || height <= 0; }
  // Pixel at column x, row y counted from the top; clear black outside the picture.
  Color32 At(int x, int yFromTop) const;
  // Pixel at screen position (x, y) counted from the bottom-left, as the toolkit counts.
  Color32 AtScreen(int x, int yUp) const { return At(x, height - 1 - yUp); }
  void Set(int x, int yFromTop, Color32 c);
};

}  // namespace engine
