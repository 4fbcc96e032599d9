/*
 * Builds the triangles of an image from plain parameters and adds them to the mesh it is given,
 * without clearing it first. BuildImageMesh picks a builder by type; the sliced and tiled ones
 * fall back to the simple quad when the sprite lacks what they need. Positions are in the
 * rectangle's local space with y up, and UvMap turns fractions of the sprite region into texture
 * coordinates with v down. The radial fills all reduce to one fan that differs in centre, start
 * angle and range.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// UV of a point at fractions (fx, fy) of the sprite region, fy counted from its bottom.
struct UvMap {
  Vector2 min{0, 0}, max{1, 1};  // texture space, v down: min is the region's top-left
  // fy is flipped here so that callers can count upwards: for a region with v from 0.25 to 0.75,
  // fy 0 gives 0.75 and fy 1 gives 0.25.
  Vector2 At(float fx, float fy) const { return {min.x + (max.x - min.x) * fx, max.y - (max.y - min.y) * fy}; }
};

UvMap UvOf(const Sprite* s) {
  UvMap m;
  if (s) {
    m.min = s->UvMin();
    m.max = s->UvMax();
  }
  return m;
}

// Shrinks the axis that has room to spare and centres the result: a 200×100 sprite in a 300×100
// rectangle becomes 200 wide and moves 50 to the right. Sizes of zero or less return the rectangle
// as it is, which also keeps the divisions valid.
Rect PreservedRect(const ImageMeshParams& p) {
  Rect r = p.rect;
  if (!p.preserveAspect || !p.sprite || p.sprite->rect.width <= 0 || p.sprite->rect.height <= 0) return r;
  float spriteRatio = p.sprite->rect.width / p.sprite->rect.height;
  if (r.height <= 0 || r.width <= 0) return r;
  if (r.width / r.height > spriteRatio) {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * 0.5f;
    r.width = w;
  } else {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * 0.5f;
    r.height = h;
  }
  return r;
}

void Simple(MeshBuilder& out, const ImageMeshParams& p) {
  Rect r = PreservedRect(p);
  UvMap uv = UvOf(p.sprite);
  out.AddQuad(r.position(), {r.xMax(), r.yMax()}, p.color, uv.At(0, 0), uv.At(1, 1));
}

void Sliced(MeshBuilder& out, const ImageMeshParams& p) {
  if (!p.sprite || !p.sprite->HasBorder()) { Simple(out, p); return; }
  const Sprite& s = *p.sprite;
  Rect r = p.rect;
  Vector4 b = AdjustedBorders({s.border.x * p.unitsPerPixel, s.border.y * p.unitsPerPixel,
                               s.border.z * p.unitsPerPixel, s.border.w * p.unitsPerPixel}, r.size());
  float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
  float w = s.rect.width > 0 ? s.rect.width : 1, h = s.rect.height > 0 ? s.rect.height : 1;
  // Texture cuts use the sprite's full borders, while the positions above use the adjusted ones.
  // In a rectangle too small for its borders the corners are therefore squeezed, not cropped.
  float fx[4] = {0, s.border.x / w, 1 - s.border.z / w, 1};
  float fy[4] = {0, s.border.y / h, 1 - s.border.w / h, 1};
  UvMap uv = UvOf(&s);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (!p.fillCenter && x == 1 && y == 1) continue;
      out.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, p.color, uv.At(fx[x], fy[y]), uv.At(fx[x + 1], fy[y + 1]));
    }
  }
}

void Tiled(MeshBuilder& out, const ImageMeshParams& p) {
  if (!p.sprite || p.sprite->rect.width <= 0 || p.sprite->rect.height <= 0) { Simple(out, p); return; }
  Rect r = p.rect;
  float tw = p.sprite->rect.width * p.unitsPerPixel, th = p.sprite->rect.height * p.unitsPerPixel;
  if (tw <= 0 || th <= 0 || r.width <= 0 || r.height <= 0) return;
  // A guard against a tiny tile over a huge rectangle: beyond this many tiles, stretch instead.
  constexpr double kMaxTiles = 16384;
  if (std::ceil(r.width / tw) * std::ceil(r.height / th) > kMaxTiles) { Simple(out, p); return; }
  UvMap uv = UvOf(p.sprite);
  // Tiles start at the bottom-left and the last one is cut along with its texture: width 250 with
  // tiles of 100 gives 100, 100 and 50, the last showing half the sprite. The 1e-4 stops rounding
  // from adding a sliver at the far edge.
  for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += th) {
    float y1 = std::fmin(y + th, r.yMax());
    for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tw) {
      float x1 = std::fmin(x + tw, r.xMax());
      out.AddQuad({x, y}, {x1, y1}, p.color, uv.At(0, 0), uv.At((x1 - x) / tw, (y1 - y) / th));
    }
  }
}

// Where a ray from `c` (inside or on the rectangle) along angle `deg` leaves the rectangle.
Vector2 RayExit(const Rect& r, Vector2 c, float deg) {
  float a = deg * kDeg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  float t = INFINITY;
  // Nearly zero components are skipped because the cosine of 90° is not exactly 0 in floats. From
  // a corner, that tiny sideways part would meet the edge the corner lies on at distance 0, and
  // the ray would end where it began.
  if (d.x > 1e-6f) t = std::fmin(t, (r.xMax() - c.x) / d.x);
  if (d.x < -1e-6f) t = std::fmin(t, (r.xMin() - c.x) / d.x);
  if (d.y > 1e-6f) t = std::fmin(t, (r.yMax() - c.y) / d.y);
  if (d.y < -1e-6f) t = std::fmin(t, (r.yMin() - c.y) / d.y);
  if (!std::isfinite(t)) t = 0;
  return c + d * std::fmax(t, 0.0f);
}

void Radial(MeshBuilder& out, const ImageMeshParams& p, Rect r, Vector2 center, float startDeg, float rangeDeg) {
  float sweep = Clamp01(p.fillAmount) * rangeDeg;
  if (sweep <= 0) return;
  float dir = p.fillClockwise ? -1.0f : 1.0f;
  UvMap uv = UvOf(p.sprite);
  // Texture coordinates follow from the position in the whole rectangle, so a partial fill
  // uncovers the picture instead of squeezing it.
  auto vertex = [&](Vector2 pt) {
    float fx = r.width != 0 ? (pt.x - r.xMin()) / r.width : 0;
    float fy = r.height != 0 ? (pt.y - r.yMin()) / r.height : 0;
    return out.AddVertex({pt.x, pt.y, 0}, p.color, uv.At(fx, fy));
  };
  struct Corner { float rel; Vector2 pt; };
  std::vector<Corner> corners;
  Vector2 pts[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (Vector2 pt : pts) {
    Vector2 d = pt - center;
    // A corner that is the centre itself, as in Radial90, has no angle.
    if (d.SqrMagnitude() < 1e-8f) continue;
    float ang = Atan2Degrees(d.y, d.x);
    float rel = Repeat(dir * (ang - startDeg), 360.0f);
    // `rel` is the angle from the start in the direction of the sweep. Corners at either end are
    // left out, since the RayExit points already cover them.
    if (rel > 1e-4f && rel < sweep - 1e-4f) corners.push_back({rel, pt});
  }
  // The fan joins neighbouring points, so they must come in sweep order. For a square, Radial360
  // from the bottom, clockwise at 0.5, sweeps 180°: the bottom-left corner at 45 and the top-left
  // at 135 are kept, which makes three triangles.
  std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.rel < b.rel; });
  std::uint32_t c = vertex(center);
  std::uint32_t prev = vertex(RayExit(r, center, startDeg));
  for (const auto& k : corners) {
    std::uint32_t v = vertex(k.pt);
    out.AddTriangle(c, prev, v);
    prev = v;
  }
  std::uint32_t last = vertex(RayExit(r, center, startDeg + dir * sweep));
  out.AddTriangle(c, prev, last);
}

void Filled(MeshBuilder& out, const ImageMeshParams& p) {
  Rect r = PreservedRect(p);
  float amount = Clamp01(p.fillAmount);
  if (amount <= 0) return;
  UvMap uv = UvOf(p.sprite);
  switch (p.fillMethod) {
    case FillMethod::Horizontal: {
      // Origin 1 fills from the far end: amount 0.25 covers 0.75 to 1, in position and texture
      // alike.
      float f0 = p.fillOrigin == 1 ? 1 - amount : 0, f1 = p.fillOrigin == 1 ? 1 : amount;
      out.AddQuad({r.xMin() + r.width * f0, r.yMin()}, {r.xMin() + r.width * f1, r.yMax()}, p.color, uv.At(f0, 0), uv.At(f1, 1));
      return;
    }
    case FillMethod::Vertical: {
      float f0 = p.fillOrigin == 1 ? 1 - amount : 0, f1 = p.fillOrigin == 1 ? 1 : amount;
      out.AddQuad({r.xMin(), r.yMin() + r.height * f0}, {r.xMax(), r.yMin() + r.height * f1}, p.color, uv.At(0, f0), uv.At(1, f1));
      return;
    }
    case FillMethod::Radial90: {
      static constexpr float kBisector[4] = {45, -45, -135, 135};
      Vector2 corner[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
      int o = p.fillOrigin & 3;
      // The bisector points from the corner into the rectangle, and the sweep starts 45° to one
      // side of it. From the bottom-left, clockwise runs from 90 (the left edge) to 0 (the bottom
      // edge); the other way runs from 0 to 90.
      Radial(out, p, r, corner[o], kBisector[o] + (p.fillClockwise ? 45.0f : -45.0f), 90);
      return;
    }
    case FillMethod::Radial180: {
      // Directions from the middle of each edge into the rectangle; a half turn starts 90° to one
      // side of them.
      static constexpr float kNormal[4] = {90, 0, -90, 180};
      Vector2 mid[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
      int o = p.fillOrigin & 3;
      Radial(out, p, r, mid[o], kNormal[o] + (p.fillClockwise ? 90.0f : -90.0f), 180);
      return;
    }
    case FillMethod::Radial360: {
      // Start angles in this method's own origin order, where 1 is right and 3 is left, the
      // reverse of Radial180.
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      Radial(out, p, r, r.center(), kStart[p.fillOrigin & 3], 360);
      return;
    }
  }
}

}  // namespace

Vector4 AdjustedBorders(Vector4 b, Vector2 size) {
  float sx = b.x + b.z, sy = b.y + b.w;
  if (sx > 0 && size.x < sx) {
    // Both borders shrink by one factor and keep their proportion: 30 and 10 in a width of 20
    // become 15 and 5. The inner cuts then meet but do not cross.
    float k = std::fmax(size.x, 0.0f) / sx;
    b.x *= k;
    b.z *= k;
  }
  if (sy > 0 && size.y < sy) {
    float k = std::fmax(size.y, 0.0f) / sy;
    b.y *= k;
    b.w *= k;
  }
  return b;
}

void BuildImageMesh(MeshBuilder& out, const ImageMeshParams& p) {
  switch (p.type) {
    case ImageType::Simple: Simple(out, p); return;
    case ImageType::Sliced: Sliced(out, p); return;
    case ImageType::Tiled: Tiled(out, p); return;
    case ImageType::Filled: Filled(out, p); return;
  }
}

}  // namespace engine
