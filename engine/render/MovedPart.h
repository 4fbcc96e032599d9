#pragma once
// MovedPart: a frame whose draw list differs from the one before mostly by a part that moved as a
// whole, by whole pixels, under one mask (a workspace slid under its viewport). The pixels already
// drawn there are moved instead of drawn again, and only what moving cannot give is drawn: the
// strip that came into view, and around whatever did not move with the rest.
//
// The items of the two lists are paired by the object that drew them, in order (items wholly
// outside their mask are left out of a list, so a slide adds and drops items at the edges). A pair
// moved by the same whole-pixel offset under the same clip moves with the part. Everything else
// whose pixels reach the part is drawn again where it is and where moving put a copy of it: items
// that did not move, changed, came or went, and items before or after the changed ones. Only a
// plain rectangle of one colour over all of the part needs nothing (moving keeps it as it is).
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/DrawList.h"

namespace engine {

struct MovedPart {
  Rect region;      // whole pixels, y up: the mask's rectangle on the surface
  int dx = 0, dy = 0;  // how far its pixels move (y up)
  std::vector<Rect> redraws;  // what is drawn after the move, whole pixels, y up
  double redrawArea = 0;      // their pixels in all
};

// `before` and `after` share their first `front` and their last `back` items; those between
// differ. On a width × height surface. Empty when no part moved as a whole, or when what would
// still be drawn covers more than half of `plainArea` (the pixels drawing the difference costs).
std::optional<MovedPart> FindMovedPart(const DrawList& before, const DrawList& after, std::size_t front, std::size_t back, int width,
                                       int height, double plainArea);

}  // namespace engine
