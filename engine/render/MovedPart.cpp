#include "engine/render/MovedPart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Numeric.h"
#include "engine/core/SameBits.h"
#include "engine/render/DrawItemCompare.h"
#include "engine/render/SoftRenderer.h"

namespace engine {

namespace {

// How far a moved vertex may stray from the whole-pixel move: the rounding of its transform's
// sums (a thousandth of a pixel at most on a large screen), far below a visible difference.
constexpr float kSlack = 0.01f;
// Past this many parts to draw, their bounding box is drawn instead.
constexpr std::size_t kMaxRedraws = 24;

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  Box operator&(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
  Box Shifted(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
};

bool Near(float moved, float was, float by) { return std::fabs(moved - was - by) <= kSlack; }

// Near, and landing alike: the renderer puts rectangles' edges and texts at their own size on
// whole pixels, and pictures (`phases`: a text at another size too) on eighths of one; a place a
// hair from where that rounding turns (a text at x.4999 moved to x + 4.5001) would land a pixel or
// an eighth off the moved copy.
bool Lands(float moved, float was, float by, float phases = 1) {
  return Near(moved, was, by) && std::nearbyint(moved * phases) - std::nearbyint(was * phases) == by * phases &&
         (phases == 1 || std::nearbyint(moved) - std::nearbyint(was) == by);
}

// Whether `b` is `a` moved by (dx, dy) under the same clip, nothing else changed.
bool MovedBy(const DrawItem& a, const DrawItem& b, float dx, float dy) {
  if (a.kind != b.kind || !a.clipped || !b.clipped || !SameBits(a.clip, b.clip) || a.texture != b.texture) return false;
  if (!SameBits(a.indices, b.indices) || a.vertices.size() != b.vertices.size() || a.runs.size() != b.runs.size()) return false;
  if (!SameBits(a.rotationDegrees, b.rotationDegrees) || a.group != b.group) return false;
  if (a.group && (!Lands(b.groupOrigin.x, a.groupOrigin.x, dx) || !Lands(b.groupOrigin.y, a.groupOrigin.y, dy))) return false;
  if (a.rotationDegrees != 0 && (!Near(b.rotationPivot.x, a.rotationPivot.x, dx) || !Near(b.rotationPivot.y, a.rotationPivot.y, dy))) return false;
  const float phases = a.texture.empty() ? 1 : kPicturePhases;
  for (std::size_t i = 0; i < a.vertices.size(); ++i) {
    const DrawVertex &p = a.vertices[i], &q = b.vertices[i];
    if (!SameBits(p.color, q.color) || !SameBits(p.uv, q.uv)) return false;
    if (!Lands(q.position.x, p.position.x, dx, phases) || !Lands(q.position.y, p.position.y, dy, phases)) return false;
  }
  for (std::size_t i = 0; i < a.runs.size(); ++i) {
    const DrawTextRun &r = a.runs[i], &s = b.runs[i];
    if (r.text != s.text || r.font != s.font || r.bold != s.bold || r.italic != s.italic || !SameBits(r.pixelSize, s.pixelSize) ||
        !SameBits(r.color, s.color) || !SameBits(r.width, s.width) || !SameBits(r.lineHeight, s.lineHeight))
      return false;
    if (!Lands(s.origin.x, r.origin.x, dx, kPicturePhases) || !Lands(s.origin.y, r.origin.y, dy, kPicturePhases)) return false;
  }
  return true;
}

// The whole-pixel move that makes `b` of `a`, if there is one.
std::optional<std::pair<int, int>> WholeMove(const DrawItem& a, const DrawItem& b) {
  Vector2 from, to;
  if (!a.vertices.empty() && a.vertices.size() == b.vertices.size()) from = a.vertices[0].position, to = b.vertices[0].position;
  else if (!a.runs.empty() && a.runs.size() == b.runs.size()) from = a.runs[0].origin, to = b.runs[0].origin;
  else return std::nullopt;
  const float dx = std::nearbyint(to.x - from.x), dy = std::nearbyint(to.y - from.y);
  if (!std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) > 1e6f || std::fabs(dy) > 1e6f || (dx == 0 && dy == 0)) return std::nullopt;
  if (!MovedBy(a, b, dx, dy)) return std::nullopt;
  return std::make_pair(static_cast<int>(dx), static_cast<int>(dy));
}

// A rectangle of one colour, untextured, over every pixel centre of `region`: the same everywhere
// in it, before and after a move.
bool Plain(const DrawItem& item, const Box& region, float x0, float y0, float x1, float y1) {
  if (item.kind != DrawItemKind::Quad || !item.texture.empty() || item.vertices.size() != 4 || item.indices.size() != 6) return false;
  const DrawVertex& first = item.vertices[0];
  for (const DrawVertex& v : item.vertices) {
    if (!SameBits(v.color, first.color)) return false;
    if ((v.position.x != item.vertices[0].position.x && v.position.x != item.vertices[2].position.x) ||
        (v.position.y != item.vertices[0].position.y && v.position.y != item.vertices[2].position.y))
      return false;
  }
  return x0 <= region.x0 + 0.5f && x1 >= region.x1 - 0.5f && y0 <= region.y0 + 0.5f && y1 >= region.y1 - 0.5f;
}

}  // namespace

std::optional<MovedPart> FindMovedPart(const DrawList& before, const DrawList& after, std::size_t front, std::size_t back, int width,
                                       int height, double plainArea) {
  const std::vector<DrawItem>& a = before.items;
  const std::vector<DrawItem>& b = after.items;
  if (front + back > a.size() || front + back > b.size()) return std::nullopt;
  const std::size_t endA = a.size() - back, endB = b.size() - back;
  // Pairs in order, by the object that drew them; items without a partner came or went.
  struct Step {
    std::size_t i, j;  // SIZE_MAX: none
  };
  thread_local std::vector<Step> steps;
  steps.clear();
  constexpr std::size_t kNone = SIZE_MAX;
  // Lists drawn by the same objects in the same order (nothing came or went: a layout settling)
  // pair item for item, without counting anyone's items.
  bool aligned = endA == endB;
  for (std::size_t k = front; aligned && k < endA; ++k) aligned = a[k].objectId == b[k].objectId;
  if (aligned) {
    for (std::size_t k = front; k < endA; ++k) steps.push_back({k, k});
  } else {
    thread_local std::unordered_map<std::uint64_t, int> leftA, leftB;
    leftA.clear(), leftB.clear();
    for (std::size_t i = front; i < endA; ++i) ++leftA[a[i].objectId];
    for (std::size_t j = front; j < endB; ++j) ++leftB[b[j].objectId];
    for (std::size_t i = front, j = front; i < endA || j < endB;) {
      if (i < endA && j < endB && a[i].objectId == b[j].objectId) {
        --leftA[a[i].objectId], --leftB[b[j].objectId];
        steps.push_back({i++, j++});
      } else if (i < endA && leftB[a[i].objectId] == 0) {
        --leftA[a[i].objectId];
        steps.push_back({i++, kNone});
      } else if (j < endB && leftA[b[j].objectId] == 0) {
        --leftB[b[j].objectId];
        steps.push_back({kNone, j++});
      } else {
        return std::nullopt;  // the order changed
      }
    }
  }
  // The move and its mask: the first pair that moved by whole pixels.
  int dx = 0, dy = 0;
  const DrawItem* mover = nullptr;
  for (const Step& s : steps) {
    if (s.i == kNone || s.j == kNone) continue;
    if (auto m = WholeMove(a[s.i], b[s.j])) {
      dx = m->first, dy = m->second, mover = &b[s.j];
      break;
    }
  }
  if (!mover) return std::nullopt;
  const Box surface{0, 0, width, height};
  const Box region = Box{RoundToInt<int>(mover->clip.xMin()), RoundToInt<int>(mover->clip.yMin()), RoundToInt<int>(mover->clip.xMax()),
                         RoundToInt<int>(mover->clip.yMax())} &
                     surface;
  if (region.empty() || std::abs(dx) >= region.x1 - region.x0 || std::abs(dy) >= region.y1 - region.y0) return std::nullopt;

  MovedPart part;
  part.region = Rect::MinMax(static_cast<float>(region.x0), static_cast<float>(region.y0), static_cast<float>(region.x1), static_cast<float>(region.y1));
  part.dx = dx, part.dy = dy;
  std::vector<Box> redraws;
  double area = 0;
  auto areaOf = [](const Box& b) { return static_cast<double>(b.x1 - b.x0) * (b.y1 - b.y0); };
  // Parts inside one already listed (an item on a panel drawn again) add nothing; one that holds
  // listed ones, or lines up with one and overlaps it (an item and its moved copy), takes them in.
  auto add = [&](Box box) {
    if (box.empty()) return;
    for (std::size_t k = 0; k < redraws.size();) {
      const Box& r = redraws[k];
      if (r.x0 <= box.x0 && r.y0 <= box.y0 && r.x1 >= box.x1 && r.y1 >= box.y1) return;
      const bool holds = box.x0 <= r.x0 && box.y0 <= r.y0 && box.x1 >= r.x1 && box.y1 >= r.y1;
      const bool row = r.y0 == box.y0 && r.y1 == box.y1 && r.x0 <= box.x1 && box.x0 <= r.x1;
      const bool column = r.x0 == box.x0 && r.x1 == box.x1 && r.y0 <= box.y1 && box.y0 <= r.y1;
      if (holds || row || column) {
        box = {std::min(box.x0, r.x0), std::min(box.y0, r.y0), std::max(box.x1, r.x1), std::max(box.y1, r.y1)};
        area -= areaOf(r);
        redraws.erase(redraws.begin() + static_cast<std::ptrdiff_t>(k));
        k = 0;  // the larger part may now take in others
        continue;
      }
      ++k;
    }
    redraws.push_back(box);
    area += areaOf(box);
  };
  // An item's pixels in whole pixels, one more all round for edges that blend into their
  // neighbours; false when they cannot be bounded.
  auto pixels = [&](const DrawItem& item, Box& out, float (&f)[4]) {
    if (!drawcompare::Bounds(item, f[0], f[1], f[2], f[3])) return false;
    if (!(f[2] > f[0] && f[3] > f[1])) {
      out = {};
      return true;
    }
    out = Box{static_cast<int>(std::floor(f[0])) - 1, static_cast<int>(std::floor(f[1])) - 1, static_cast<int>(std::ceil(f[2])) + 1,
              static_cast<int>(std::ceil(f[3])) + 1} &
          surface;
    return true;
  };
  // An item drawn in both frames at the same place: where it is and where the move took its pixels.
  auto stays = [&](const DrawItem& item) {
    Box box;
    float f[4];
    if (!pixels(item, box, f)) return false;
    const Box inside = box & region;
    if (inside.empty() || Plain(item, region, f[0], f[1], f[2], f[3])) return true;
    add(inside);
    add(inside.Shifted(dx, dy) & region);
    return true;
  };
  // An item drawn before and not as the move has it: where it was, where the move took its pixels.
  auto was = [&](const DrawItem& item) {
    Box box;
    float f[4];
    if (!pixels(item, box, f)) return false;
    add(box);
    add((box & region).Shifted(dx, dy) & region);
    return true;
  };
  auto is = [&](const DrawItem& item) {
    Box box;
    float f[4];
    if (!pixels(item, box, f)) return false;
    add(box);
    return true;
  };
  for (std::size_t k = 0; k < front; ++k)
    if (!stays(b[k])) return std::nullopt;
  for (std::size_t k = endB; k < b.size(); ++k)
    if (!stays(b[k])) return std::nullopt;
  for (const Step& s : steps) {
    bool bounded = true;
    if (s.i == kNone) bounded = is(b[s.j]);
    else if (s.j == kNone) bounded = was(a[s.i]);
    else if (drawcompare::SameItem(a[s.i], b[s.j])) bounded = stays(b[s.j]);
    else if (!MovedBy(a[s.i], b[s.j], static_cast<float>(dx), static_cast<float>(dy)) || !SameBits(b[s.j].clip, mover->clip))
      bounded = was(a[s.i]) && is(b[s.j]);
    if (!bounded || area > plainArea) return std::nullopt;
  }
  // The strips the move uncovered.
  if (dx > 0) add({region.x0, region.y0, region.x0 + dx, region.y1});
  if (dx < 0) add({region.x1 + dx, region.y0, region.x1, region.y1});
  if (dy > 0) add({region.x0, region.y0, region.x1, region.y0 + dy});
  if (dy < 0) add({region.x0, region.y1 + dy, region.x1, region.y1});
  if (area * 2 > plainArea) return std::nullopt;
  if (redraws.size() > kMaxRedraws) {
    Box all = redraws[0];
    for (const Box& r : redraws) all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
    redraws.assign(1, all);
    area = areaOf(all);
    if (area * 2 > plainArea) return std::nullopt;
  }
  for (const Box& r : redraws)
    part.redraws.push_back(Rect::MinMax(static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.x1), static_cast<float>(r.y1)));
  part.redrawArea = area;
  return part;
}

}  // namespace engine
