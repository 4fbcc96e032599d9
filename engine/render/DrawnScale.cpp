#include "engine/render/DrawnScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float DrawnScale(const std::vector<DrawVertex>& vertices, const std::vector<std::uint32_t>& indices, Vector2 pictureSize) {
  if (!(pictureSize.x > 0) || !(pictureSize.y > 0)) return 1;
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) continue;
    const DrawVertex& a = vertices[indices[i]];
    const DrawVertex& b = vertices[indices[i + 1]];
    const DrawVertex& c = vertices[indices[i + 2]];
    // Texture offsets in picture pixels and the screen offsets they land on.
    float tu1 = (b.uv.x - a.uv.x) * pictureSize.x, tv1 = (b.uv.y - a.uv.y) * pictureSize.y;
    float tu2 = (c.uv.x - a.uv.x) * pictureSize.x, tv2 = (c.uv.y - a.uv.y) * pictureSize.y;
    float det = tu1 * tv2 - tu2 * tv1;
    if (!(std::fabs(det) > 1e-4f)) continue;
    Vector2 p1 = b.position - a.position, p2 = c.position - a.position;
    // Screen = M · texture; M's columns are the screen steps of one picture pixel along u and v.
    float mux = (p1.x * tv2 - p2.x * tv1) / det, muy = (p1.y * tv2 - p2.y * tv1) / det;
    float mvx = (p2.x * tu1 - p1.x * tu2) / det, mvy = (p2.y * tu1 - p1.y * tu2) / det;
    float scale = std::max(std::hypot(mux, muy), std::hypot(mvx, mvy));
    if (std::isfinite(scale) && scale > 0) best = std::min(best, scale);
  }
  return std::isfinite(best) ? best : 1;
}

}  // namespace engine
