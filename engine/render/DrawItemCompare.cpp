/*
 * Decides whether two draw items would draw the same, testing cheap fields first and the vertex,
 * index and text data after them.
 */
#include "engine/render/DrawItemCompare.h"

#include "engine/core/SameBits.h"

namespace engine::drawcompare {

// Padding bytes hold arbitrary values and could make equal vertices look different.
static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "vertices compare as raw memory: no padding");

namespace {

bool SameRun(const DrawTextRun& a, const DrawTextRun& b) {
  return a.text == b.text && a.font == b.font && SameBits(a.pixelSize, b.pixelSize) && a.bold == b.bold && a.italic == b.italic &&
         SameBits(a.color, b.color) && SameBits(a.origin, b.origin) && SameBits(a.width, b.width) && SameBits(a.lineHeight, b.lineHeight);
}

}  // namespace

bool SameItem(const DrawItem& a, const DrawItem& b) {
  if (a.kind != b.kind || a.clipped != b.clipped || a.texture != b.texture || a.group != b.group) return false;
  // Both items have the same group and clipped values by now, so testing a's is enough. An origin
  // or clip that is not in use may differ.
  if (a.group && !SameBits(a.groupOrigin, b.groupOrigin)) return false;
  if (a.clipped && !SameBits(a.clip, b.clip)) return false;
  if (!SameBits(a.vertices, b.vertices) || !SameBits(a.indices, b.indices)) return false;
  if (!SameBits(a.rotationDegrees, b.rotationDegrees) || !SameBits(a.rotationPivot, b.rotationPivot)) return false;
  // Sizes must match first, as the loop indexes b.runs by a's count.
  if (a.runs.size() != b.runs.size()) return false;
  for (std::size_t i = 0; i < a.runs.size(); ++i)
    if (!SameRun(a.runs[i], b.runs[i])) return false;
  return true;
}

}  // namespace engine::drawcompare
