#pragma once
// GroupPicture: where the picture of a retained group (the draw items of one RetainedGroup, one
// after another in the list) lies on the surface, what tells one look from another, and the items
// as they are drawn into that picture.
//
// A group's look is what its items draw relative to its origin (DrawItem::groupOrigin): two groups
// whose items differ only by where they are share one look, and so one picture. Relative places
// count to a sixteenth of a pixel (a moving object's places round differently in their last bits).
// The picture is drawn pixel for pixel, so its origin lands on the nearest of kPhases places a
// pixel (a whole pixel): at most half a pixel from where the items themselves would put it, as
// unscaled text already lands. Finer places would each be a look of their own, and a settling
// layout's nodes cross them nearly every frame, drawing their pictures anew. A picture registered
// anew (any name) or a change of fonts makes every look new.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/DrawList.h"

namespace engine::grouppicture {

// Places of the origin per pixel a picture may be made for.
constexpr int kPhases = 1;

// A group's picture on a surface: `width` × `height` pixels whose top-left corner is at pixel
// (x0, y0) (rows from the top); an item's point (x, y up) is at picture pixel (x + dx, y + dy),
// y up in the picture.
struct Placement {
  int width = 0, height = 0;
  int x0 = 0, y0 = 0;
  float dx = 0, dy = 0;
  // The origin's place within its pixel, in 1 / kPhases (x right, y down), and the picture's
  // corner from that pixel: what the picture's pixels are drawn for, besides the items.
  int phaseX = 0, phaseY = 0, left = 0, top = 0;
};

// The size in pixels a text run's picture is drawn at (from its origin, the top-left corner), or
// nothing when it draws nothing.
using TextSize = std::function<std::optional<Vector2>(const DrawTextRun& run)>;
// The placement of items[first, last) on a surface `surfaceHeight` pixels high; nothing when one
// of them cannot be bounded (turned text, places out of range) or they do not share one clip.
std::optional<Placement> PlacementOf(const std::vector<DrawItem>& items, std::size_t first, std::size_t last, int surfaceHeight,
                                     const TextSize& textSize);
// Bytes that are the same for two groups exactly when they draw the same picture at `placement`.
void LookKey(const std::vector<DrawItem>& items, std::size_t first, std::size_t last, const Placement& placement, std::string& key);
// The items moved by `by` (into a picture: its dx, dy), unclipped and in no group, appended to `out`.
void AppendMoved(const std::vector<DrawItem>& items, std::size_t first, std::size_t last, Vector2 by, DrawList& out);

}  // namespace engine::grouppicture
