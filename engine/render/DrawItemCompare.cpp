#include "engine/render/DrawItemCompare.h"

#include <cmath>

#include "engine/core/SameBits.h"

namespace engine::drawcompare {

static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "vertices compare as raw memory: no padding");

namespace {

bool SameRun(const DrawTextRun& a, const DrawTextRun& b) {
  return a.text == b.text && a.font == b.font && SameBits(a.pixelSize, b.pixelSize) && a.bold == b.bold && a.italic == b.italic &&
         SameBits(a.color, b.color) && SameBits(a.origin, b.origin) && SameBits(a.width, b.width) && SameBits(a.lineHeight, b.lineHeight);
}

}  // namespace

bool SameItem(const DrawItem& a, const DrawItem& b) {
  if (a.kind != b.kind || a.clipped != b.clipped || a.texture != b.texture || a.group != b.group) return false;
  if (a.group && !SameBits(a.groupOrigin, b.groupOrigin)) return false;
  if (a.clipped && !SameBits(a.clip, b.clip)) return false;
  if (!SameBits(a.vertices, b.vertices) || !SameBits(a.indices, b.indices)) return false;
  if (!SameBits(a.rotationDegrees, b.rotationDegrees) || !SameBits(a.rotationPivot, b.rotationPivot)) return false;
  if (a.runs.size() != b.runs.size()) return false;
  for (std::size_t i = 0; i < a.runs.size(); ++i)
    if (!SameRun(a.runs[i], b.runs[i])) return false;
  return true;
}

bool Bounds(const DrawItem& item, float& x0, float& y0, float& x1, float& y1) {
  x0 = y0 = INFINITY;
  x1 = y1 = -INFINITY;
  // Comparisons pass over a NaN as fmin and fmax do, without a call per vertex (a line has hundreds).
  for (const DrawVertex& v : item.vertices) {
    const float x = v.position.x, y = v.position.y;
    x0 = x < x0 ? x : x0, x1 = x > x1 ? x : x1;
    y0 = y < y0 ? y : y0, y1 = y > y1 ? y : y1;
  }
  if (!item.runs.empty() && item.rotationDegrees != 0) return false;
  for (const DrawTextRun& r : item.runs) {
    // Glyphs may reach past the line box (italics, accents, tall scripts): a size's worth around it.
    const float m = std::fabs(r.pixelSize) + 2;
    x0 = std::fmin(x0, r.origin.x - m), x1 = std::fmax(x1, r.origin.x + r.width + m);
    y0 = std::fmin(y0, r.origin.y - r.lineHeight - m), y1 = std::fmax(y1, r.origin.y + m);
  }
  if (item.clipped) {
    x0 = std::fmax(x0, item.clip.xMin()), x1 = std::fmin(x1, item.clip.xMax());
    y0 = std::fmax(y0, item.clip.yMin()), y1 = std::fmin(y1, item.clip.yMax());
  }
  if (!(x0 <= x1 && y0 <= y1)) return true;  // reaches nothing
  return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
}


}  // namespace engine::drawcompare
