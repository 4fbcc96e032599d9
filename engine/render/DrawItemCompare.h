#pragma once
// What the redraw gate asks of two draw items: whether they draw the same (bit for bit), and which
// pixels one of them can reach.
#include "engine/ui/DrawList.h"

namespace engine::drawcompare {

bool SameItem(const DrawItem& a, const DrawItem& b);
// The pixels an item can reach, before rounding; false when that cannot be bounded (turned text,
// positions out of range): the whole surface may change. An item that reaches nothing gives an
// empty box (x1 <= x0 or y1 <= y0) and true.
bool Bounds(const DrawItem& item, float& x0, float& y0, float& x1, float& y1);

}  // namespace engine::drawcompare
