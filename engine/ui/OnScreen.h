#pragma once
// The items of a draw list that can show on the screen. Those of a large program that lie beyond
// it (most of a settling flow's) would otherwise cost the frame's copy of the list, its comparison
// with the last one and the drawing's look at each of them, and show nothing.
//
// An item is left out when everything it can reach (ReachOf) lies beyond the screen by more than
// an edge's softness; a retained group only as a whole, since its picture is made of all its items
// (one made of some of them would be a look of its own, sampled anew).
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {

// Appends to `out` the items of `items` that can show on a width × height screen, in order.
void AppendOnScreen(const std::vector<DrawItem>& items, float width, float height, DrawList& out);

}  // namespace engine
