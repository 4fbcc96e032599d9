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

namespace {

// The whole pixels (y up) that an untextured rectangle of one opaque colour, halved by its two
// triangles, covers within its mask; false for any other item (or one that covers no pixel).
bool OpaqueRect(const DrawItem& item, float& x0, float& y0, float& x1, float& y1) {
  if (item.kind != DrawItemKind::Quad || !item.texture.empty() || item.vertices.size() != 4 || item.indices.size() != 6) return false;
  const DrawVertex& first = item.vertices[0];
  if (!(first.color.a >= 1)) return false;
  x0 = x1 = first.position.x, y0 = y1 = first.position.y;
  for (const DrawVertex& v : item.vertices) {
    if (!SameBits(v.color, first.color)) return false;
    x0 = std::fmin(x0, v.position.x), x1 = std::fmax(x1, v.position.x), y0 = std::fmin(y0, v.position.y), y1 = std::fmax(y1, v.position.y);
  }
  // Each vertex a corner of its own; the corner each triangle leaves out is opposite the other's.
  int corners = 0;
  for (const DrawVertex& v : item.vertices) {
    const bool right = v.position.x == x1, top = v.position.y == y1;
    if ((!right && v.position.x != x0) || (!top && v.position.y != y0)) return false;
    corners |= 1 << ((right ? 1 : 0) | (top ? 2 : 0));
  }
  if (corners != 0xF) return false;
  int missing[2];
  for (int t = 0; t < 2; ++t) {
    int mask = 0;
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t i = item.indices[static_cast<std::size_t>(3 * t + k)];
      if (i >= 4) return false;
      const DrawVertex& v = item.vertices[i];
      mask |= 1 << ((v.position.x == x1 ? 1 : 0) | (v.position.y == y1 ? 2 : 0));
    }
    missing[t] = -1;
    for (int c = 0; c < 4; ++c)
      if (mask == (0xF & ~(1 << c))) missing[t] = c;
    if (missing[t] < 0) return false;
  }
  if ((missing[0] ^ missing[1]) != 3) return false;
  // The pixels whose centres lie strictly inside (whichever way its edges round), and inside the
  // mask's whole pixels.
  x0 = std::floor(x0 - 0.5f) + 1, y0 = std::floor(y0 - 0.5f) + 1, x1 = std::ceil(x1 - 0.5f), y1 = std::ceil(y1 - 0.5f);
  if (item.clipped) {
    x0 = std::fmax(x0, std::ceil(item.clip.xMin())), x1 = std::fmin(x1, std::floor(item.clip.xMax()));
    y0 = std::fmax(y0, std::ceil(item.clip.yMin())), y1 = std::fmin(y1, std::floor(item.clip.yMax()));
  }
  return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1) && x1 > x0 && y1 > y0;
}

// `damage` less the rows or columns of it that an opaque rectangle among `items[from ..]` covers
// across all of its width or height. Those items and everything drawn after them are the same in
// both frames, so nothing there can change: a bar over a workspace that moves beneath it.
Rect LeaveOutCovered(const Rect& damage, const std::vector<DrawItem>& items, std::size_t from) {
  float dx0 = damage.xMin(), dy0 = damage.yMin(), dx1 = damage.xMax(), dy1 = damage.yMax();
  for (std::size_t k = from; k < items.size(); ++k) {
    float x0, y0, x1, y1;
    if (!OpaqueRect(items[k], x0, y0, x1, y1)) continue;
    if (x0 <= dx0 && x1 >= dx1) {
      if (y0 <= dy0 && y1 > dy0) dy0 = std::fmin(y1, dy1);
      else if (y1 >= dy1 && y0 < dy1) dy1 = std::fmax(y0, dy0);
    }
    if (y0 <= dy0 && y1 >= dy1) {
      if (x0 <= dx0 && x1 > dx0) dx0 = std::fmin(x1, dx1);
      else if (x1 >= dx1 && x0 < dx1) dx1 = std::fmax(x0, dx0);
    }
  }
  return dx1 > dx0 && dy1 > dy0 ? Rect::MinMax(dx0, dy0, dx1, dy1) : Rect{};
}

}  // namespace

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
  if (reach_.size() != last_.items.size()) reach_.assign(last_.items.size(), Reach{});
  if (!comparable) {
    moved_.reset();
    damage_ = whole;
    nextReach_.assign(list.items.size(), Reach{});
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
    nextReach_.assign(b.size(), Reach{});
    for (std::vector<Reach>* reach : {&reach_, &nextReach_}) {
      const std::vector<DrawItem>& items = reach == &reach_ ? a : b;
      for (std::size_t i = front; bounded && i < items.size() - back; ++i) {
        Reach& r = (*reach)[i];
        if (!r.known) r.bounded = Bounds(items[i], r.x0, r.y0, r.x1, r.y1), r.known = true;
        if (!r.bounded) {
          bounded = false;
          break;
        }
        if (!(r.x1 > r.x0 && r.y1 > r.y0)) continue;  // reaches no pixel
        x0 = std::fmin(x0, r.x0), y0 = std::fmin(y0, r.y0), x1 = std::fmax(x1, r.x1), y1 = std::fmax(y1, r.y1);
      }
    }
    if (!bounded) {
      damage_ = LeaveOutCovered(whole, b, b.size() - back);  // a turned text may reach anywhere
    } else if (!(x1 > x0 && y1 > y0)) {
      damage_ = {};
    } else {
      // Whole pixels, with one more all round for edges that blend into their neighbours.
      x0 = std::fmax(0.0f, std::floor(x0) - 1), y0 = std::fmax(0.0f, std::floor(y0) - 1);
      x1 = std::fmin(whole.width, std::ceil(x1) + 1), y1 = std::fmin(whole.height, std::ceil(y1) + 1);
      damage_ = x1 > x0 && y1 > y0 ? LeaveOutCovered(Rect::MinMax(x0, y0, x1, y1), b, b.size() - back) : Rect{};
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
  reach_.swap(nextReach_);
  clear_ = clear;
  width_ = width;
  height_ = height;
  textures_ = textures;
  revision_ = listRevision;
  valid_ = true;
  return true;
}

}  // namespace engine
