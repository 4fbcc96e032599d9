#include "engine/render/SoftRenderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <string>

#include "engine/core/Numeric.h"
#include "engine/core/SameBits.h"
#include "engine/render/BandPool.h"
#include "engine/render/DrawItemCompare.h"
#include "engine/render/GroupPicture.h"
#include "engine/render/Offscreen.h"
#include "engine/render/PixmanRaster.h"
#include "engine/render/RenderCache.h"
#include "engine/render/Textures.h"

namespace engine {

namespace {

using softraster::Box;

// Pictures blown up more than this along both axes (a stretched nine-slice's middle) sample a few
// texels over many pixels, which their own fast paths handle; copies would only cost memory. One
// stretched along one axis alone (its edges) is sampled afresh along the other at every draw.
constexpr float kMinResampledScale = 0.5f;

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

SoftTint TintOf(Color c) {
  float a = Clamp01(c.a);
  auto ch = [](float v) { return static_cast<std::uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
  SoftTint t{ch(Clamp01(c.r) * a), ch(Clamp01(c.g) * a), ch(Clamp01(c.b) * a), ch(a)};
  t.r = std::min(t.r, t.a), t.g = std::min(t.g, t.a), t.b = std::min(t.b, t.a);
  return t;
}

// A corner's premultiplied colour as a tint.
SoftTint TintOf(const SoftVertex& v) {
  SoftTint tint{static_cast<std::uint32_t>(v.r * 255.0f + 0.5f), static_cast<std::uint32_t>(v.g * 255.0f + 0.5f),
                static_cast<std::uint32_t>(v.b * 255.0f + 0.5f), static_cast<std::uint32_t>(v.a * 255.0f + 0.5f)};
  tint.r = std::min(tint.r, tint.a), tint.g = std::min(tint.g, tint.a), tint.b = std::min(tint.b, tint.a);
  return tint;
}

// A lone picture that is sampled lands on eighths of a pixel: at most a sixteenth off, less than
// the bilinear filter's own blur shows, and eight places a side to keep copies of. Only pictures
// drawn as one rectangle alone: the parts of a nine-slice snapped one by one would open seams.
constexpr float kPhases = kPicturePhases;

softraster::Box SnapPhase(softraster::Box b) {
  if (!(std::fabs(b.x0) < 1e6f && std::fabs(b.y0) < 1e6f)) return b;
  const float dx = std::nearbyint(b.x0 * kPhases) / kPhases - b.x0, dy = std::nearbyint(b.y0 * kPhases) / kPhases - b.y0;
  return {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy};
}

// A scale worked out from corners that moved differs in its last bits from place to place; kept
// to steps of a 256th of a texel over the picture's `pixels`, it stays one scale.
float SnapScale(float s, int pixels) {
  const float steps = 256.0f * static_cast<float>(std::max(pixels, 1));
  const float snapped = std::nearbyint(s * steps) / steps;
  return std::isfinite(snapped) && snapped != 0 ? snapped : s;
}

// Whether an unclipped item's first corner lies strictly inside `t` (pixel rows from the top of a
// surface `height` pixels high).
bool FirstCornerInside(const DrawItem& item, const SoftTarget& t, int height) {
  if (item.clipped || item.vertices.empty()) return false;
  const Vector2 p = item.vertices.front().position;
  const float row = static_cast<float>(height) - p.y;
  return p.x > static_cast<float>(t.x0) && p.x < static_cast<float>(t.x1) && row > static_cast<float>(t.y0) && row < static_cast<float>(t.y1);
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)}); }

// The rectangle's corners each of two triangles touches (bit 0 right, bit 1 bottom): each covers
// three, and the one each leaves out must be opposite the other's, or they overlap (or leave a
// gap) instead of halving the rectangle.
bool HalveTheRectangle(const int (&seen)[2]) {
  auto missing = [](int mask) {
    for (int c = 0; c < 4; ++c)
      if (mask == (0xF & ~(1 << c))) return c;
    return -1;
  };
  const int m0 = missing(seen[0]), m1 = missing(seen[1]);
  return m0 >= 0 && m1 >= 0 && (m0 ^ m1) == 3;
}

// Two triangles that make an axis-aligned rectangle with one colour and a texture that runs along
// the axes: the rectangle, the texel at its left and top edges and texels per pixel.
struct RectQuad {
  Box box;
  float u0, v0, du, dv;
};

std::optional<RectQuad> AsRect(const SoftVertex* const (&p)[6]) {
  // Of three corners of a rectangle only two are diagonal to each other: a triangle that halves one
  // has a side along a row or a column among its first two (a line's slanted segment has none).
  auto lined = [](const SoftVertex* a, const SoftVertex* b) { return a->x == b->x || a->y == b->y; };
  if (!lined(p[0], p[1]) && !lined(p[1], p[2])) return std::nullopt;
  float minX = p[0]->x, maxX = p[0]->x, minY = p[0]->y, maxY = p[0]->y;
  for (const SoftVertex* v : p) {
    minX = std::min(minX, v->x), maxX = std::max(maxX, v->x);
    minY = std::min(minY, v->y), maxY = std::max(maxY, v->y);
  }
  if (!(maxX > minX) || !(maxY > minY)) return std::nullopt;
  // Corner number: bit 0 right, bit 1 bottom. Texture coordinates per column and per row.
  float uAt[2] = {NAN, NAN}, vAt[2] = {NAN, NAN};
  int seen[2] = {0, 0};
  for (int i = 0; i < 6; ++i) {
    const SoftVertex& v = *p[i];
    if (v.r != p[0]->r || v.g != p[0]->g || v.b != p[0]->b || v.a != p[0]->a) return std::nullopt;
    bool right = v.x == maxX, bottom = v.y == maxY;
    if (!right && v.x != minX) return std::nullopt;
    if (!bottom && v.y != minY) return std::nullopt;
    if (std::isnan(uAt[right])) uAt[right] = v.u;
    if (std::isnan(vAt[bottom])) vAt[bottom] = v.v;
    if (!Near(uAt[right], v.u) || !Near(vAt[bottom], v.v)) return std::nullopt;
    seen[i / 3] |= 1 << ((right ? 1 : 0) | (bottom ? 2 : 0));
  }
  if (!HalveTheRectangle(seen)) return std::nullopt;
  return RectQuad{{minX, minY, maxX, maxY}, uAt[0], vAt[0], (uAt[1] - uAt[0]) / (maxX - minX), (vAt[1] - vAt[0]) / (maxY - minY)};
}

// A circle picture shown by two triangles that halve its whole rectangle turned, mirrored or
// scaled alike along both axes: where its circle lands (centre and radius in pixels) and the
// pixels the triangles bound.
struct TurnedCircle {
  Box box;
  float cx, cy, r;
};

std::optional<TurnedCircle> TurnedCircleOf(const SoftVertex* const (&p)[6], const VectorCircle& circle) {
  // The map from picture to pixels, x = m · (u, v) + t, from the first triangle.
  const double du1 = p[1]->u - p[0]->u, dv1 = p[1]->v - p[0]->v, du2 = p[2]->u - p[0]->u, dv2 = p[2]->v - p[0]->v;
  const double det = du1 * dv2 - du2 * dv1;
  if (!(std::fabs(det) > 1e-9)) return std::nullopt;
  const double dx1 = p[1]->x - p[0]->x, dy1 = p[1]->y - p[0]->y, dx2 = p[2]->x - p[0]->x, dy2 = p[2]->y - p[0]->y;
  const double mxu = (dx1 * dv2 - dx2 * dv1) / det, mxv = (dx2 * du1 - dx1 * du2) / det;
  const double myu = (dy1 * dv2 - dy2 * dv1) / det, myv = (dy2 * du1 - dy1 * du2) / det;
  const double scale = std::hypot(mxu, myu);
  // Alike along both axes and square to each other, or the circle lands as an ellipse.
  if (!(scale > 0) || std::fabs(std::hypot(mxv, myv) - scale) > 1e-3 * scale || std::fabs(mxu * mxv + myu * myv) > 1e-3 * scale * scale)
    return std::nullopt;
  const auto mapX = [&](double u, double v) { return p[0]->x + mxu * (u - p[0]->u) + mxv * (v - p[0]->v); };
  const auto mapY = [&](double u, double v) { return p[0]->y + myu * (u - p[0]->u) + myv * (v - p[0]->v); };
  float u0 = p[0]->u, u1 = u0, v0 = p[0]->v, v1 = v0;
  float minX = p[0]->x, maxX = minX, minY = p[0]->y, maxY = minY;
  for (const SoftVertex* q : p) {
    if (q->r != p[0]->r || q->g != p[0]->g || q->b != p[0]->b || q->a != p[0]->a) return std::nullopt;
    // The second triangle must be of the same map: one picture, not two halves apart.
    if (std::fabs(mapX(q->u, q->v) - q->x) > 1e-2 || std::fabs(mapY(q->u, q->v) - q->y) > 1e-2) return std::nullopt;
    u0 = std::min(u0, q->u), u1 = std::max(u1, q->u), v0 = std::min(v0, q->v), v1 = std::max(v1, q->v);
    minX = std::min(minX, q->x), maxX = std::max(maxX, q->x), minY = std::min(minY, q->y), maxY = std::max(maxY, q->y);
  }
  int seen[2] = {0, 0};
  for (int i = 0; i < 6; ++i) {
    const bool right = p[i]->u == u1, bottom = p[i]->v == v1;
    if ((!right && p[i]->u != u0) || (!bottom && p[i]->v != v0)) return std::nullopt;
    seen[i / 3] |= 1 << ((right ? 1 : 0) | (bottom ? 2 : 0));
  }
  if (!HalveTheRectangle(seen)) return std::nullopt;
  // Only a circle wholly inside the shown rectangle (within half a pixel) is drawn as one.
  const double slack = 0.5 / scale;
  if (circle.cx - circle.r < u0 - slack || circle.cx + circle.r > u1 + slack || circle.cy - circle.r < v0 - slack || circle.cy + circle.r > v1 + slack)
    return std::nullopt;
  return TurnedCircle{{minX, minY, maxX, maxY}, static_cast<float>(mapX(circle.cx, circle.cy)), static_cast<float>(mapY(circle.cx, circle.cy)),
                      static_cast<float>(circle.r * scale)};
}

}  // namespace

SoftRenderer::SoftRenderer(int width, int height)
    : width_(std::clamp(width, 1, Offscreen::kMaxSide)),
      height_(std::clamp(height, 1, Offscreen::kMaxSide)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void SoftRenderer::Resize(int width, int height) {
  width_ = std::clamp(width, 1, Offscreen::kMaxSide);
  height_ = std::clamp(height, 1, Offscreen::kMaxSide);
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

void SoftRenderer::Draw(const DrawList& list, Color clear) { DrawRegion(list, clear, 0, 0, width_, height_); }

void SoftRenderer::DrawDamaged(const DrawList& list, Color clear, const Rect& damage) {
  const int x0 = std::max(0, static_cast<int>(std::floor(damage.xMin()))), x1 = std::min(width_, static_cast<int>(std::ceil(damage.xMax())));
  const int y0 = std::max(0, height_ - static_cast<int>(std::ceil(damage.yMax()))), y1 = std::min(height_, height_ - static_cast<int>(std::floor(damage.yMin())));
  if (x1 <= x0 || y1 <= y0) return;
  DrawRegion(list, clear, x0, y0, x1, y1);
}

void SoftRenderer::DrawParts(const DrawList& list, Color clear, const std::vector<Rect>& parts) {
  // Pixel rows from the top; the list becomes commands once, for the parts' bounding box.
  thread_local std::vector<std::array<int, 4>> boxes;
  boxes.clear();
  int bx0 = width_, by0 = height_, bx1 = 0, by1 = 0;
  for (const Rect& part : parts) {
    const int x0 = std::max(0, static_cast<int>(std::floor(part.xMin()))), x1 = std::min(width_, static_cast<int>(std::ceil(part.xMax())));
    const int y0 = std::max(0, height_ - static_cast<int>(std::ceil(part.yMax()))), y1 = std::min(height_, height_ - static_cast<int>(std::floor(part.yMin())));
    if (x1 <= x0 || y1 <= y0) continue;
    boxes.push_back({x0, y0, x1, y1});
    bx0 = std::min(bx0, x0), by0 = std::min(by0, y0), bx1 = std::max(bx1, x1), by1 = std::max(by1, y1);
  }
  if (boxes.empty()) return;
  Prepare(list, clear, bx0, by0, bx1, by1);
  for (const std::array<int, 4>& b : boxes) RunRegion(b[0], b[1], b[2], b[3]);
  RenderCache::EndFrame();
}

bool SoftRenderer::MovePixels(const Rect& region, int dx, int dy) {
  // Pixel rows from the top: a move up (dy > 0) goes to lower row numbers.
  const int x0 = std::max(0, RoundToInt<int>(region.xMin())), x1 = std::min(width_, RoundToInt<int>(region.xMax()));
  const int y0 = std::max(0, height_ - RoundToInt<int>(region.yMax())), y1 = std::min(height_, height_ - RoundToInt<int>(region.yMin()));
  const int rows = -dy;
  const int w = x1 - x0 - std::abs(dx), h = y1 - y0 - std::abs(rows);
  if (w <= 0 || h <= 0) return true;  // all of it is drawn anew
  const int fromX = dx > 0 ? x0 : x0 - dx, toX = fromX + dx;
  std::uint32_t* p = pixels_.data();
  auto line = [&](int from) {
    std::memmove(p + static_cast<std::size_t>(from + rows) * width_ + toX, p + static_cast<std::size_t>(from) * width_ + fromX,
                 static_cast<std::size_t>(w) * sizeof(std::uint32_t));
  };
  // Rows in the order that reads each before it is written over.
  if (rows > 0)
    for (int y = y1 - 1 - rows; y >= y0; --y) line(y);
  else
    for (int y = y0 - rows; y < y1; ++y) line(y);
  return true;
}

void SoftRenderer::DrawRegion(const DrawList& list, Color clear, int x0, int y0, int x1, int y1) {
  Prepare(list, clear, x0, y0, x1, y1);
  RunRegion(x0, y0, x1, y1);
  RenderCache::EndFrame();
}

void SoftRenderer::Prepare(const DrawList& list, Color clear, int x0, int y0, int x1, int y1) {
  clear_ = Color32::From(clear);
  commands_.clear();
  makes_.clear();
  groupsMade_.clear();
  groupPicturesDrawn_ = 0;
  scratch_.resize(scratchUsed_);  // as many as the last frame needed stay for the next
  scratchUsed_ = 0;
  const SoftTarget whole{pixels_.data(), width_, height_, x0, y0, x1, y1};
  std::size_t ungrouped = 0;  // items before this one that a group could not draw go one by one
  for (std::size_t index = 0; index < list.items.size(); ++index) {
    const DrawItem& item = list.items[index];
    SoftTarget t = whole;
    if (item.clipped) {
      // Edges round to the nearest pixel, so neighbouring masks share no column.
      t.x0 = std::max(x0, RoundToInt<int>(item.clip.xMin()));
      t.x1 = std::min(x1, RoundToInt<int>(item.clip.xMax()));
      t.y0 = std::max(y0, height_ - RoundToInt<int>(item.clip.yMax()));
      t.y1 = std::min(y1, height_ - RoundToInt<int>(item.clip.yMin()));
    }
    if (t.x1 <= t.x0 || t.y1 <= t.y0) continue;  // an empty mask hides everything below it
    if (item.group && index >= ungrouped) {
      std::size_t end = index + 1;
      while (end < list.items.size() && list.items[end].group == item.group) ++end;
      if (AddGroup(list, index, end, t)) {
        index = end - 1;
        continue;
      }
      ungrouped = end;
    }
    // An item wholly beside what is drawn (most of a large workspace) costs no look-ups of its
    // pictures: the pixels it can reach, as the redraw gate bounds them, miss the region.
    // One whose first corner lies inside it (most) reaches it without being bounded.
    float bx0, by0, bx1, by1;
    if (!FirstCornerInside(item, t, height_) && drawcompare::Bounds(item, bx0, by0, bx1, by1) &&
        !(bx1 > static_cast<float>(t.x0) && bx0 < static_cast<float>(t.x1) && static_cast<float>(height_) - by0 > static_cast<float>(t.y0) &&
          static_cast<float>(height_) - by1 < static_cast<float>(t.y1)))
      continue;
    if (item.kind == DrawItemKind::Text) AddText(item, t);
    else AddGeometry(item, t);
  }
  BandPool::Shared().Run(static_cast<int>(makes_.size()), [this](int i) {
    const Make& m = makes_[static_cast<std::size_t>(i)];
    if (m.triangles)
      softraster::ResampleTriangles(*m.out, static_cast<int>(m.box.x0), static_cast<int>(m.box.y0), m.out->width, m.out->height, m.corners,
                                    3 * m.triangles, m.source);
    else if (pixmanraster::Samples(*m.source, softraster::LandingOf(m.box, m.u0, m.v0, m.du, m.dv), m.du, m.dv, m.tint))
      pixmanraster::Resample(*m.out, m.box, *m.source, m.u0, m.v0, m.du, m.dv, m.tint);
    else softraster::Resample(*m.out, m.box, *m.source, m.u0, m.v0, m.du, m.dv, m.tint);
  });
}

void SoftRenderer::RunRegion(int x0, int y0, int x1, int y1) {
  // Bands of the region's rows; each walks only the commands that reach it, in list order.
  regionX0_ = x0, regionX1_ = x1;
  regionY0_ = y0, regionY1_ = y1;
  const int bands = (y1 - y0 + kBandRows - 1) / kBandRows;
  bands_.resize(static_cast<std::size_t>(bands));
  for (std::vector<std::uint32_t>& b : bands_) b.clear();
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    if (c.x1 <= x0 || c.x0 >= x1 || c.y1 <= y0 || c.y0 >= y1) continue;
    for (int b = std::max(0, (c.y0 - y0) / kBandRows); b <= (c.y1 - 1 - y0) / kBandRows && b < bands; ++b)
      bands_[static_cast<std::size_t>(b)].push_back(static_cast<std::uint32_t>(i));
  }
  BandPool::Shared().Run(bands, [this](int band) { Run(band); });
}

void SoftRenderer::Run(int band) {
  const int y0 = regionY0_ + band * kBandRows, y1 = std::min(regionY1_, regionY0_ + (band + 1) * kBandRows);
  const std::vector<std::uint32_t>& list = bands_[static_cast<std::size_t>(band)];
  // An opaque fill over all of the band hides everything before it (a screen's background over
  // another's): drawing starts there, without the clear.
  auto hidesBand = [&](const Command& c) {
    if (c.kind != Command::Kind::Fill || c.tint.a != 255 || c.x0 > regionX0_ || c.x1 < regionX1_ || c.y0 > y0 || c.y1 < y1) return false;
    const softraster::Landing covered = softraster::LandingOf(c.box, 0, 0, 1, 1);
    return covered.x0 <= regionX0_ && covered.x1 >= regionX1_ && covered.y0 <= y0 && covered.y1 >= y1;
  };
  std::size_t from = list.size();
  while (from > 0 && !hidesBand(commands_[list[from - 1]])) --from;
  if (from > 0) {
    --from;
  } else {
    const std::uint32_t clear = std::uint32_t{clear_.r} | (std::uint32_t{clear_.g} << 8) | (std::uint32_t{clear_.b} << 16) | (std::uint32_t{clear_.a} << 24);
    if (regionX0_ == 0 && regionX1_ == width_) {
      std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(y0) * width_, pixels_.begin() + static_cast<std::ptrdiff_t>(y1) * width_, clear);
    } else {
      for (int y = y0; y < y1; ++y) {
        auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(row + regionX0_, row + regionX1_, clear);
      }
    }
  }
  SoftTarget t{pixels_.data(), width_, height_, 0, 0, 0, 0};
  for (std::size_t i = from; i < list.size(); ++i) {
    const Command& c = commands_[list[i]];
    t.x0 = std::max(c.x0, regionX0_), t.x1 = std::min(c.x1, regionX1_), t.y0 = std::max(c.y0, y0), t.y1 = std::min(c.y1, y1);
    if (t.y1 <= t.y0 || t.x1 <= t.x0) continue;
    switch (c.kind) {
      // pixman where it is the faster (see-through fills and bilinear sampling), the own loops
      // elsewhere (an opaque fill, the background among them, is the C library's wide store).
      case Command::Kind::Fill:
        if (c.tint.a != 255 && pixmanraster::Fills(c.tint)) pixmanraster::FillRect(t, c.box, c.tint);
        else softraster::FillRect(t, c.box, c.tint);
        break;
      case Command::Kind::TextureRect:
        if (pixmanraster::Samples(*c.texture, softraster::LandingOf(c.box, c.u0, c.v0, c.du, c.dv), c.du, c.dv, c.tint))
          pixmanraster::TextureRect(t, c.box, *c.texture, c.u0, c.v0, c.du, c.dv, c.tint);
        else softraster::TextureRect(t, c.box, *c.texture, c.u0, c.v0, c.du, c.dv, c.tint);
        break;
      case Command::Kind::Triangle: softraster::Triangle(t, c.corners[0], c.corners[1], c.corners[2], c.texture); break;
      case Command::Kind::Circle: softraster::FillCircle(t, c.box, c.u0, c.v0, c.du, c.tint); break;
      case Command::Kind::Quad: softraster::FillQuad(t, c.corners[0], c.corners[1], c.corners[2], c.corners[3]); break;
    }
  }
}

void SoftRenderer::Add(Command command, const SoftTarget& clip, float minY, float maxY) {
  command.x0 = clip.x0, command.x1 = clip.x1;
  // Rows beyond the shape are left out, so bands it does not reach skip it at once.
  command.y0 = std::max(clip.y0, static_cast<int>(std::floor(std::max(minY, -1e6f))));
  command.y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::min(maxY, 1e6f))) + 1);
  if (command.y1 > command.y0) commands_.push_back(command);
}

void SoftRenderer::AddRect(const SoftTarget& clip, Box box, SoftTint tint, const SoftTexture* texture, float u0, float v0, float du, float dv,
                           bool lone) {
  if (tint.a == 0) return;
  if (!(box.x1 > static_cast<float>(clip.x0) && box.x0 < static_cast<float>(clip.x1) && box.y1 > static_cast<float>(clip.y0) &&
        box.y0 < static_cast<float>(clip.y1)))
    return;
  if (texture && texture->serial != 0 && (std::fabs(du) >= kMinResampledScale || std::fabs(dv) >= kMinResampledScale)) {
    softraster::Landing land = softraster::LandingOf(box, u0, v0, du, dv);
    if (lone && (!tint.white() || !softraster::PixelForPixel(land, du, dv))) {
      // A sampled picture moving by parts of a pixel (a layout settling) finds its copies again
      // instead of being sampled afresh each frame.
      box = SnapPhase(box);
      land = softraster::LandingOf(box, u0, v0, du, dv);
      du = SnapScale(du, land.width()), dv = SnapScale(dv, land.height());
      land = softraster::LandingOf(box, u0, v0, du, dv);
    }
    // Worth a copy when sampling or tinting costs more than a blend, and most of it shows.
    const long long shown = static_cast<long long>(std::max(0, std::min(land.x1, clip.x1) - std::max(land.x0, clip.x0))) *
                            std::max(0, std::min(land.y1, clip.y1) - std::max(land.y0, clip.y0));
    if ((!tint.white() || !softraster::PixelForPixel(land, du, dv)) && shown * 4 >= static_cast<long long>(land.width()) * land.height()) {
      const RenderCache::Resampled r = RenderCache::Resample(*texture, land, du, dv, tint);
      if (r.make) makes_.push_back({r.make, texture, box, u0, v0, du, dv, tint, 0, {}});
      if (const SoftTexture* copy = r.ready ? r.ready : r.make) {
        box = {static_cast<float>(land.x0), static_cast<float>(land.y0), static_cast<float>(land.x1), static_cast<float>(land.y1)};
        texture = copy, tint = {}, u0 = v0 = 0, du = dv = 1;
      }
    }
  }
  Command c;
  c.kind = texture ? Command::Kind::TextureRect : Command::Kind::Fill;
  c.box = box;
  c.tint = tint;
  c.texture = texture;
  c.u0 = u0, c.v0 = v0, c.du = du, c.dv = dv;
  Add(c, clip, box.y0, box.y1);
}

void SoftRenderer::AddTriangle(const SoftTarget& clip, const SoftVertex& a, const SoftVertex& b, const SoftVertex& c, const SoftTexture* texture) {
  if (a.a == 0 && b.a == 0 && c.a == 0) return;
  float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  if (!(maxX > static_cast<float>(clip.x0) && minX < static_cast<float>(clip.x1) && maxY > static_cast<float>(clip.y0) &&
        minY < static_cast<float>(clip.y1)))
    return;
  Command cmd;
  cmd.kind = Command::Kind::Triangle;
  cmd.texture = texture;
  cmd.corners[0] = a, cmd.corners[1] = b, cmd.corners[2] = c;
  Add(cmd, clip, minY, maxY);
}

void SoftRenderer::AddGeometry(const DrawItem& item, const SoftTarget& target) {
  const std::size_t n = item.vertices.size();
  if (n == 0 || item.indices.size() < 3) return;
  for (std::uint32_t i : item.indices)
    if (i >= n) return;  // a broken mesh draws nothing rather than garbage
  // A circle is looked at before its raster is asked for: drawn as a circle, it needs none.
  const VectorCircle* circle = item.texture.empty() ? nullptr : RenderCache::Circle(item.texture);
  const SoftTexture* texture = item.texture.empty() || circle     ? nullptr
                               : Textures::IsVector(item.texture) ? RenderCache::VectorTexture(item.texture, item.vertices, item.indices)
                                                                  : RenderCache::Texture(item.texture);
  auto place = [&](float tw, float th) {
    corners_.resize(n);
    const float flip = static_cast<float>(height_);
    // Premultiplied once for a run of corners of one colour (a line's are all alike).
    Color last = item.vertices[0].color;
    float a = Clamp01(last.a), r = Clamp01(last.r) * a, g = Clamp01(last.g) * a, b = Clamp01(last.b) * a;
    for (std::size_t i = 0; i < n; ++i) {
      const DrawVertex& v = item.vertices[i];
      if (!Finite(v.position) || !Finite(v.uv)) return false;
      if (!SameBits(v.color, last)) last = v.color, a = Clamp01(last.a), r = Clamp01(last.r) * a, g = Clamp01(last.g) * a, b = Clamp01(last.b) * a;
      corners_[i] = {v.position.x, flip - v.position.y, r, g, b, a, v.uv.x * tw, v.uv.y * th};
    }
    return true;
  };
  if (circle) {
    if (!place(circle->width, circle->height)) return;
    if (AddCircles(item, target, *circle)) return;
    texture = RenderCache::VectorTexture(item.texture, item.vertices, item.indices);
  }
  if (!place(texture ? static_cast<float>(texture->width) : 1, texture ? static_cast<float>(texture->height) : 1)) return;
  const std::size_t count = item.indices.size() - item.indices.size() % 3;
  std::size_t i = 0;
  for (; i + 6 <= count; i += 6) {
    const SoftVertex* const pair[6] = {&corners_[item.indices[i]],     &corners_[item.indices[i + 1]], &corners_[item.indices[i + 2]],
                                       &corners_[item.indices[i + 3]], &corners_[item.indices[i + 4]], &corners_[item.indices[i + 5]]};
    if (auto rect = AsRect(pair)) {
      const SoftTint tint = TintOf(*pair[0]);
      if (texture) AddRect(target, rect->box, tint, texture, rect->u0, rect->v0, rect->du, rect->dv, item.kind == DrawItemKind::Quad && count == 6);
      else AddRect(target, rect->box, tint, nullptr, 0, 0, 0, 0);
      continue;
    }
    if (texture ? AddTurned(target, pair, texture) : AddQuad(target, pair)) continue;
    AddTriangle(target, *pair[0], *pair[1], *pair[2], texture);
    AddTriangle(target, *pair[3], *pair[4], *pair[5], texture);
  }
  for (; i < count; i += 3) AddTriangle(target, corners_[item.indices[i]], corners_[item.indices[i + 1]], corners_[item.indices[i + 2]], texture);
}

bool SoftRenderer::AddCircles(const DrawItem& item, const SoftTarget& clip, const VectorCircle& circle) {
  const std::size_t count = item.indices.size();
  if (count == 0 || count % 6 != 0) return false;
  thread_local std::vector<Command> circles;
  circles.clear();
  for (std::size_t i = 0; i < count; i += 6) {
    const SoftVertex* const pair[6] = {&corners_[item.indices[i]],     &corners_[item.indices[i + 1]], &corners_[item.indices[i + 2]],
                                       &corners_[item.indices[i + 3]], &corners_[item.indices[i + 4]], &corners_[item.indices[i + 5]]};
    const std::optional<RectQuad> rect = AsRect(pair);
    Command c;
    c.kind = Command::Kind::Circle;
    c.tint = TintOf(*pair[0]);
    if (rect) {
      if (rect->du == 0 || rect->dv == 0) return false;
      // Where the circle lands: texel u is at pixel box.x0 + (u − u0) / du, likewise for v.
      const float rx = circle.r / std::fabs(rect->du), ry = circle.r / std::fabs(rect->dv);
      if (!(std::fabs(rx - ry) <= 1e-3f * std::max(rx, ry))) return false;  // stretched: an ellipse
      c.box = rect->box;
      c.u0 = rect->box.x0 + (circle.cx - rect->u0) / rect->du;
      c.v0 = rect->box.y0 + (circle.cy - rect->v0) / rect->dv;
      c.du = (rx + ry) / 2;
    } else {
      // A turned picture (a dot riding on a slanted arrow) is still a circle where it lands.
      const std::optional<TurnedCircle> turned = TurnedCircleOf(pair, circle);
      if (!turned) return false;
      c.box = turned->box;
      c.u0 = turned->cx, c.v0 = turned->cy, c.du = turned->r;
    }
    // Only a circle wholly inside its rectangle is drawn as one: a cut picture samples its raster.
    if (c.u0 - c.du < c.box.x0 - 0.5f || c.u0 + c.du > c.box.x1 + 0.5f || c.v0 - c.du < c.box.y0 - 0.5f || c.v0 + c.du > c.box.y1 + 0.5f) return false;
    circles.push_back(c);
  }
  for (const Command& c : circles) {
    if (c.tint.a == 0) continue;
    if (!(c.box.x1 > static_cast<float>(clip.x0) && c.box.x0 < static_cast<float>(clip.x1) && c.box.y1 > static_cast<float>(clip.y0) &&
          c.box.y0 < static_cast<float>(clip.y1)))
      continue;
    Add(c, clip, std::max(c.box.y0, c.v0 - c.du - 1), std::min(c.box.y1, c.v0 + c.du + 1));
  }
  return true;
}

bool SoftRenderer::AddQuad(const SoftTarget& clip, const SoftVertex* const (&pair)[6]) {
  const SoftVertex& first = *pair[0];
  for (const SoftVertex* v : pair)
    if (v->r != first.r || v->g != first.g || v->b != first.b || v->a != first.a) return false;
  if (first.a == 0) return true;  // draws nothing either way
  // The corners the two share (their diagonal) and the one each has alone.
  auto same = [](const SoftVertex* p, const SoftVertex* q) { return p->x == q->x && p->y == q->y; };
  const SoftVertex* shared[2] = {};
  const SoftVertex *ownA = nullptr, *ownB = nullptr;
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const SoftVertex* a = pair[i];
    const bool inB = same(a, pair[3]) || same(a, pair[4]) || same(a, pair[5]);
    if (inB && n < 2) shared[n++] = a;
    else if (!inB && !ownA) ownA = a;
    else return false;
  }
  for (int i = 3; i < 6; ++i)
    if (!same(pair[i], shared[0]) && !same(pair[i], shared[1])) {
      if (ownB) return false;
      ownB = pair[i];
    }
  if (n != 2 || !ownA || !ownB) return false;
  // Convex: each diagonal parts the other's ends.
  auto side = [](const SoftVertex& p, const SoftVertex& q, const SoftVertex& r) {
    return (static_cast<double>(q.x) - p.x) * (static_cast<double>(r.y) - p.y) - (static_cast<double>(q.y) - p.y) * (static_cast<double>(r.x) - p.x);
  };
  if (!(side(*shared[0], *shared[1], *ownA) * side(*shared[0], *shared[1], *ownB) < 0) ||
      !(side(*ownA, *ownB, *shared[0]) * side(*ownA, *ownB, *shared[1]) < 0))
    return false;
  Command c;
  c.kind = Command::Kind::Quad;
  c.corners[0] = *shared[0], c.corners[1] = *ownA, c.corners[2] = *shared[1], c.corners[3] = *ownB;
  float minX = c.corners[0].x, maxX = minX, minY = c.corners[0].y, maxY = minY;
  for (const SoftVertex& v : c.corners) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  if (maxX > static_cast<float>(clip.x0) && minX < static_cast<float>(clip.x1) && maxY > static_cast<float>(clip.y0) && minY < static_cast<float>(clip.y1))
    Add(c, clip, minY, maxY);
  return true;
}

bool SoftRenderer::AddTurned(const SoftTarget& clip, const SoftVertex* const (&pair)[6], const SoftTexture* texture) {
  if (texture->serial == 0) return false;
  const SoftVertex& first = *pair[0];
  float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
  for (const SoftVertex* v : pair) {
    if (v->r != first.r || v->g != first.g || v->b != first.b || v->a != first.a) return false;
    minX = std::min(minX, v->x), maxX = std::max(maxX, v->x), minY = std::min(minY, v->y), maxY = std::max(maxY, v->y);
  }
  // The pixels Triangle may touch, as it bounds them.
  const softraster::Landing land = softraster::LandingOf({minX, minY, maxX + 1, maxY + 1}, 0, 0, 1, 1);
  const long long area = static_cast<long long>(land.width()) * land.height();
  if (area <= 0) return false;
  // Worth a copy when the triangles fill much of their bounds (a turned picture, not a thin
  // diagonal line) and most of it shows.
  auto twice = [](const SoftVertex& a, const SoftVertex& b, const SoftVertex& c) {
    return std::fabs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) - (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x));
  };
  const double covered = (twice(*pair[0], *pair[1], *pair[2]) + twice(*pair[3], *pair[4], *pair[5])) / 2;
  const long long shown = static_cast<long long>(std::max(0, std::min(land.x1, clip.x1) - std::max(land.x0, clip.x0))) *
                          std::max(0, std::min(land.y1, clip.y1) - std::max(land.y0, clip.y0));
  if (covered * 3 < static_cast<double>(area) || shown * 4 < area) return false;
  thread_local std::string key;
  key.assign(1, 'T');
  auto put = [](auto value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
  put(texture->serial);
  for (const SoftVertex* v : pair) put(v->x), put(v->y), put(v->u), put(v->v);
  put(first.r), put(first.g), put(first.b), put(first.a);
  const RenderCache::Resampled r = RenderCache::Copy(key, land.width(), land.height());
  const SoftTexture* copy = r.ready ? r.ready : r.make;
  if (!copy) return false;
  const Box box{static_cast<float>(land.x0), static_cast<float>(land.y0), static_cast<float>(land.x1), static_cast<float>(land.y1)};
  if (r.make) {
    Make m{r.make, texture, box, 0, 0, 0, 0, {}, 2, {}};
    for (int i = 0; i < 6; ++i) m.corners[i] = *pair[i];
    makes_.push_back(m);
  }
  AddRect(clip, box, {}, copy, 0, 0, 1, 1);
  return true;
}

bool SoftRenderer::AddGroup(const DrawList& list, std::size_t first, std::size_t last, const SoftTarget& clip) {
  // A group wholly beside what is drawn costs no look-ups, as an item does (the pixels it can
  // reach as the redraw gate bounds them).
  // One of whose items has its first corner inside reaches it without being bounded.
  bool inside = false;
  for (std::size_t i = first; i < last && !inside; ++i) inside = FirstCornerInside(list.items[i], clip, height_);
  float gx0 = INFINITY, gy0 = INFINITY, gx1 = -INFINITY, gy1 = -INFINITY;
  bool bounded = !inside;
  for (std::size_t i = first; i < last && bounded; ++i) {
    float x0, y0, x1, y1;
    bounded = drawcompare::Bounds(list.items[i], x0, y0, x1, y1);
    if (x1 > x0 && y1 > y0) gx0 = std::min(gx0, x0), gy0 = std::min(gy0, y0), gx1 = std::max(gx1, x1), gy1 = std::max(gy1, y1);
  }
  if (bounded && !(gx1 > static_cast<float>(clip.x0) && gx0 < static_cast<float>(clip.x1) && static_cast<float>(height_) - gy0 > static_cast<float>(clip.y0) &&
                   static_cast<float>(height_) - gy1 < static_cast<float>(clip.y1)))
    return true;
  // A text's picture lands where AddText puts it.
  const auto textSize = [](const DrawTextRun& run) -> std::optional<Vector2> {
    const int size = RenderSize(run);
    const SoftTexture* t = size ? RenderCache::Text(run, size) : nullptr;
    if (!t) return std::nullopt;
    const float scale = run.pixelSize / static_cast<float>(size);
    return Vector2{static_cast<float>(t->width) * scale, static_cast<float>(t->height) * scale};
  };
  const std::optional<grouppicture::Placement> at = grouppicture::PlacementOf(list.items, first, last, height_, textSize);
  if (!at) return false;
  const Box box{static_cast<float>(at->x0), static_cast<float>(at->y0), static_cast<float>(at->x0 + at->width),
                static_cast<float>(at->y0 + at->height)};
  if (!(box.x1 > static_cast<float>(clip.x0) && box.x0 < static_cast<float>(clip.x1) && box.y1 > static_cast<float>(clip.y0) &&
        box.y0 < static_cast<float>(clip.y1)))
    return true;
  thread_local std::string key;
  grouppicture::LookKey(list.items, first, last, *at, key);
  const SoftTexture* picture = nullptr;
  for (const auto& [made, p] : groupsMade_)
    if (made == key) picture = p;
  if (!picture) {
    // Kept at once: a group's picture costs about what drawing its items does, so a look drawn
    // once loses little by it.
    const RenderCache::Resampled r = RenderCache::Copy(key, at->width, at->height, true);
    picture = r.ready;
    if (!picture) {
      // Made here: for the cache, or for this frame alone when the cache keeps none (it is full, or
      // the picture too small or large), so a group looks the same whether its picture was kept.
      SoftTexture* out = r.make;
      if (out) {
        groupsMade_.emplace_back(key, out);
        ++groupPicturesDrawn_;
      } else {
        if (scratchUsed_ == scratch_.size()) scratch_.push_back(std::make_unique<SoftTexture>());
        out = scratch_[scratchUsed_++].get();
        out->width = at->width, out->height = at->height;
      }
      Paint(list, first, last, *at, *out);
      AddRect(clip, box, {}, out, 0, 0, 1, 1);
      return true;
    }
  }
  AddRect(clip, box, {}, picture, 0, 0, 1, 1);
  ++groupPicturesDrawn_;
  return true;
}

void SoftRenderer::Paint(const DrawList& list, std::size_t first, std::size_t last, const grouppicture::Placement& at, SoftTexture& out) {
  // Drawn over a clear picture, the items leave it premultiplied, as pictures are kept; blended
  // over the surface it gives what they give drawn there one after another.
  painted_.Clear();
  grouppicture::AppendMoved(list.items, first, last, {at.dx, at.dy}, painted_);
  if (!painter_) painter_ = std::make_unique<SoftRenderer>(at.width, at.height);
  painter_->Resize(at.width, at.height);
  painter_->Prepare(painted_, Color::Clear(), 0, 0, at.width, at.height);
  painter_->RunRegion(0, 0, at.width, at.height);
  out.pixels.swap(painter_->pixels_);
  out.FindRows();
}

int SoftRenderer::RenderSize(const DrawTextRun& run) {
  // A text faded out whole (a dialog waiting its turn) draws nothing: its picture is not made.
  if (run.text.empty() || !(run.pixelSize >= 0.5f) || !Finite(run.origin) || TintOf(run.color).a == 0) return 0;
  return std::clamp(RoundToInt<int>(run.pixelSize), 1, 400);
}

void SoftRenderer::PrepareTexts(const DrawList& list) {
  for (const DrawItem& item : list.items) {
    if (item.kind != DrawItemKind::Text || (item.clipped && !(item.clip.width > 0 && item.clip.height > 0))) continue;
    for (const DrawTextRun& run : item.runs)
      if (const int size = RenderSize(run)) RenderCache::Text(run, size);
  }
}

void SoftRenderer::AddText(const DrawItem& item, const SoftTarget& target) {
  const float rad = item.rotationDegrees * kDeg2Rad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const bool turned = std::isfinite(rad) && std::fabs(sn) > 1e-6f;
  const Vector2 pivot = item.rotationPivot;
  const float flip = static_cast<float>(height_);
  for (const DrawTextRun& run : item.runs) {
    const int renderSize = RenderSize(run);
    if (renderSize == 0) continue;
    const SoftTexture* t = RenderCache::Text(run, renderSize);
    if (!t) continue;
    // The picture was made at a whole size; scaling it to the exact size keeps it where layout measured it.
    const float scale = run.pixelSize / static_cast<float>(renderSize);
    const float w = static_cast<float>(t->width) * scale, h = static_cast<float>(t->height) * scale;
    const SoftTint tint = TintOf(run.color);
    if (!turned) {
      float x0 = run.origin.x, y0 = flip - run.origin.y;
      if (std::fabs(scale - 1) < 1e-4f) {
        // Unscaled text lands on whole pixels, so its glyphs stay as sharp as the font drew them.
        x0 = std::nearbyint(x0), y0 = std::nearbyint(y0);
        AddRect(target, {x0, y0, x0 + w, y0 + h}, tint, t, 0, 0, 1, 1);
      } else {
        AddRect(target, {x0, y0, x0 + w, y0 + h}, tint, t, 0, 0, 1 / scale, 1 / scale, true);
      }
      continue;
    }
    auto turn = [&](Vector2 p) {
      Vector2 d = p - pivot;
      return Vector2{pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
    };
    const Vector2 at[4] = {turn(run.origin), turn(run.origin + Vector2{w, 0}), turn(run.origin + Vector2{w, -h}), turn(run.origin + Vector2{0, -h})};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SoftVertex q[4];
    for (int k = 0; k < 4; ++k)
      q[k] = {at[k].x, flip - at[k].y, tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, tint.a / 255.0f,
              uv[k][0] * static_cast<float>(t->width), uv[k][1] * static_cast<float>(t->height)};
    AddTriangle(target, q[0], q[1], q[2], t);
    AddTriangle(target, q[2], q[3], q[0], t);
  }
}

std::optional<Bitmap> SoftRenderer::ReadPixels() {
  Bitmap b(width_, height_);
  static_assert(sizeof(std::uint32_t) == 4);
  std::copy_n(reinterpret_cast<const std::uint8_t*>(pixels_.data()), pixels_.size() * 4, b.rgba.data());
  return b;
}

}  // namespace engine
