#pragma once
// The pixels a draw item can reach: its vertices' box, each text run's line box with a size's worth
// around it (glyphs may reach past it: italics, accents, tall scripts), within its clip.
#include "engine/ui/DrawList.h"

namespace engine {

// The box before rounding (screen pixels, y up); false when it cannot be bounded (turned text,
// positions out of range): the item may reach anywhere. An item that reaches nothing gives an
// empty box (x1 <= x0 or y1 <= y0) and true.
bool ReachOf(const DrawItem& item, float& x0, float& y0, float& x1, float& y1);

}  // namespace engine
