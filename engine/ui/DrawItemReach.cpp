#include "engine/ui/DrawItemReach.h"

#include <cmath>

namespace engine {

bool ReachOf(const DrawItem& item, float& x0, float& y0, float& x1, float& y1) {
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

}  // namespace engine
