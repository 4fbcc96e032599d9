#include "engine/render/RedrawGate.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/core/SameBits.h"
#include "engine/render/Textures.h"

namespace engine {

namespace {


static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "vertices compare as raw memory: no padding");

bool SameRun(const DrawTextRun& a, const DrawTextRun& b) {
  return a.text == b.text && a.font == b.font && SameBits(a.pixelSize, b.pixelSize) && a.bold == b.bold && a.italic == b.italic &&
         SameBits(a.color, b.color) && SameBits(a.origin, b.origin) && SameBits(a.width, b.width) && SameBits(a.lineHeight, b.lineHeight);
}

bool SameItem(const DrawItem& a, const DrawItem& b) {
  if (a.kind != b.kind || a.clipped != b.clipped || a.texture != b.texture) return false;
  if (a.clipped && !SameBits(a.clip, b.clip)) return false;
  if (!SameBits(a.vertices, b.vertices) || !SameBits(a.indices, b.indices)) return false;
  if (!SameBits(a.rotationDegrees, b.rotationDegrees) || !SameBits(a.rotationPivot, b.rotationPivot)) return false;
  if (a.runs.size() != b.runs.size()) return false;
  for (std::size_t i = 0; i < a.runs.size(); ++i)
    if (!SameRun(a.runs[i], b.runs[i])) return false;
  return true;
}

// The pixels an item can reach, before rounding; false when that cannot be bounded (turned text,
// positions out of range): the whole surface may change.
bool Bounds(const DrawItem& item, float& x0, float& y0, float& x1, float& y1) {
  x0 = y0 = INFINITY;
  x1 = y1 = -INFINITY;
  for (const DrawVertex& v : item.vertices) {
    x0 = std::fmin(x0, v.position.x), x1 = std::fmax(x1, v.position.x);
    y0 = std::fmin(y0, v.position.y), y1 = std::fmax(y1, v.position.y);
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

}  // namespace

bool RedrawGate::SameDrawing(const DrawList& a, const DrawList& b) {
  if (a.items.size() != b.items.size()) return false;
  for (std::size_t i = 0; i < a.items.size(); ++i)
    if (!SameItem(a.items[i], b.items[i])) return false;
  return true;
}

bool RedrawGate::Shows(std::uint64_t listRevision, Color clear, int width, int height) const {
  return valid_ && listRevision != 0 && listRevision == revision_ && width == width_ && height == height_ &&
         Textures::LatestRevision() == textures_ && SameBits(clear, clear_);
}

bool RedrawGate::Take(DrawList& list, Color clear, int width, int height, std::uint64_t listRevision) {
  const std::uint64_t textures = Textures::LatestRevision();
  const bool comparable = valid_ && width == width_ && height == height_ && textures == textures_ && SameBits(clear, clear_);
  const Rect whole(0, 0, static_cast<float>(width), static_cast<float>(height));
  if (!comparable) {
    damage_ = whole;
  } else {
    // The differing middle: after the common front, before the common back.
    const std::vector<DrawItem>& a = last_.items;
    const std::vector<DrawItem>& b = list.items;
    std::size_t front = 0;
    while (front < a.size() && front < b.size() && SameItem(a[front], b[front])) ++front;
    if (front == a.size() && front == b.size()) {
      revision_ = listRevision;
      return false;
    }
    std::size_t back = 0;
    while (back < a.size() - front && back < b.size() - front && SameItem(a[a.size() - 1 - back], b[b.size() - 1 - back])) ++back;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool bounded = true;
    for (const std::vector<DrawItem>* items : {&a, &b})
      for (std::size_t i = front; bounded && i < items->size() - back; ++i) {
        float ix0, iy0, ix1, iy1;
        if (!Bounds((*items)[i], ix0, iy0, ix1, iy1)) {
          bounded = false;
          break;
        }
        if (!(ix1 > ix0 && iy1 > iy0)) continue;  // reaches no pixel
        x0 = std::fmin(x0, ix0), y0 = std::fmin(y0, iy0), x1 = std::fmax(x1, ix1), y1 = std::fmax(y1, iy1);
      }
    if (!bounded) {
      damage_ = whole;
    } else if (!(x1 > x0 && y1 > y0)) {
      damage_ = {};
    } else {
      // Whole pixels, with one more all round for edges that blend into their neighbours.
      x0 = std::fmax(0.0f, std::floor(x0) - 1), y0 = std::fmax(0.0f, std::floor(y0) - 1);
      x1 = std::fmin(whole.width, std::ceil(x1) + 1), y1 = std::fmin(whole.height, std::ceil(y1) + 1);
      damage_ = x1 > x0 && y1 > y0 ? Rect::MinMax(x0, y0, x1, y1) : Rect{};
    }
  }
  std::swap(list, last_);
  clear_ = clear;
  width_ = width;
  height_ = height;
  textures_ = textures;
  revision_ = listRevision;
  valid_ = true;
  return true;
}

}  // namespace engine
