#pragma once
// What the redraw gate asks of two draw items: whether they draw the same (bit for bit), and which
// pixels one of them can reach.
#include "engine/ui/DrawItemReach.h"
#include "engine/ui/DrawList.h"

namespace engine::drawcompare {

bool SameItem(const DrawItem& a, const DrawItem& b);
// The pixels an item can reach (ReachOf); false: the whole surface may change.
inline bool Bounds(const DrawItem& item, float& x0, float& y0, float& x1, float& y1) { return ReachOf(item, x0, y0, x1, y1); }

}  // namespace engine::drawcompare
