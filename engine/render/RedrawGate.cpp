#include "engine/render/RedrawGate.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/core/SameBits.h"
#include "engine/render/DrawItemCompare.h"
#include "engine/render/Textures.h"

namespace engine {

using drawcompare::Bounds;
using drawcompare::SameItem;

bool RedrawGate::SameDrawing(const DrawList& a, const DrawList& b) {
  if (a.items.size() != b.items.size()) return false;
  for (std::size_t i = 0; i < a.items.size(); ++i)
    if (!SameItem(a.items[i], b.items[i])) return false;
  return true;
}

void RedrawGate::DrawChanges(FrameRenderer& surface) const {
  if (moved_ && surface.MovePixels(moved_->region, moved_->dx, moved_->dy)) surface.DrawParts(last_, clear_, moved_->redraws);
  else surface.DrawDamaged(last_, clear_, damage_);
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
    moved_.reset();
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
    moved_.reset();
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
    // A large difference may be a part that moved as a whole: then its pixels are moved.
    const double plain = static_cast<double>(damage_.width) * damage_.height;
    if (plain >= kMoveShare * whole.width * whole.height)
      if ((moved_ = FindMovedPart(last_, list, front, back, width, height, plain))) {
        const Rect& r = moved_->region;
        float mx0 = r.xMin(), my0 = r.yMin(), mx1 = r.xMax(), my1 = r.yMax();
        for (const Rect& d : moved_->redraws)
          mx0 = std::fmin(mx0, d.xMin()), my0 = std::fmin(my0, d.yMin()), mx1 = std::fmax(mx1, d.xMax()), my1 = std::fmax(my1, d.yMax());
        damage_ = Rect::MinMax(mx0, my0, mx1, my1);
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
