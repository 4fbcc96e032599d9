/*
 * Multiplies the positions and sizes in a draw list by one factor, so at 0.5 a vertex at (200, 80)
 * moves to (100, 40).
 */
#include "engine/render/DrawListScale.h"

#include <cmath>

namespace engine {

void ScaleDrawList(DrawList& list, float s) {
  // Written as !(s > 0) so that NaN is turned away along with zero and negatives.
  if (!(s > 0) || !std::isfinite(s) || s == 1) return;
  for (DrawItem& item : list.items) {
    for (DrawVertex& v : item.vertices) v.position = {v.position.x * s, v.position.y * s};
    for (DrawTextRun& r : item.runs) {
      r.pixelSize *= s;
      r.origin = {r.origin.x * s, r.origin.y * s};
      r.width *= s;
      r.lineHeight *= s;
    }
    item.rotationPivot = {item.rotationPivot.x * s, item.rotationPivot.y * s};
    item.groupOrigin = {item.groupOrigin.x * s, item.groupOrigin.y * s};
    if (item.clipped) item.clip = {item.clip.x * s, item.clip.y * s, item.clip.width * s, item.clip.height * s};
  }
}

}  // namespace engine
