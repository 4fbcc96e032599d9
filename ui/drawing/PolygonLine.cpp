#include "ui/drawing/PolygonLine.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "ui/drawing/ShapeMath.h"

namespace {
void Emit(engine::MeshBuilder& out, const ShapeMath::Mesh& m) {
  out.Clear();
  for (const auto& v : m.vertices) out.AddVertex({v.position.x, v.position.y, 0}, engine::Color::White(), v.uv);
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) out.AddTriangle(m.triangles[i], m.triangles[i + 1], m.triangles[i + 2]);
}
}  // namespace

void PolygonLine::SetPoints(std::shared_ptr<std::vector<engine::Vector2>> points) {
  points_ = points ? std::move(points) : std::make_shared<std::vector<engine::Vector2>>();
  SetVerticesDirty();
}

void PolygonLine::OnPopulateMesh(engine::MeshBuilder& mesh) {
  Emit(mesh, ShapeMath::PolygonMesh(*points_, fill, loop, thickness));
}

bool PolygonLine::LocalReach(engine::Rect& reach) {
  const std::vector<engine::Vector2>& p = *points_;
  if (p.size() <= 2) {  // as the mesh: nothing drawn
    reach = {};
    return true;
  }
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const engine::Vector2& q : p) x0 = std::fmin(x0, q.x), y0 = std::fmin(y0, q.y), x1 = std::fmax(x1, q.x), y1 = std::fmax(y1, q.y);
  // A band's corners lie a normal's length (the thickness, or half of it) from its points; a
  // hundredth more for the normal's rounding.
  const float band = fill ? 0.0f : std::fabs(thickness) * 1.01f + 0.01f;
  reach = engine::Rect::MinMax(x0 - band, y0 - band, x1 + band, y1 + band);
  return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1) && std::isfinite(band);
}

void SlicedSprite::SetFillA(float v) {
  fillA_ = v;
  SetVerticesDirty();
}

void SlicedSprite::SetFillB(float v) {
  fillB_ = v;
  SetVerticesDirty();
}

void SlicedSprite::OnPopulateMesh(engine::MeshBuilder& mesh) {
  auto* r = rectTransform();
  engine::Rect rect = r ? r->rect() : engine::Rect{};
  // The toolkit's sprite rectangles and UVs count from the texture's top-left, y down; the slice
  // maths counts y up, so the sprite rectangle is turned over and the v coordinates back.
  engine::Vector2 tex = sprite && sprite->textureSize.x > 0 ? sprite->textureSize : engine::Vector2{1, 1};
  engine::Rect s = sprite && sprite->textureSize.x > 0 ? sprite->rect : engine::Rect{0, 0, 1, 1};
  engine::Rect up{s.x, tex.y - s.y - s.height, s.width, s.height};
  ShapeMath::Mesh m = ShapeMath::SlicedSpriteMesh(rect, fillA_, fillB_, up, tex);
  for (auto& v : m.vertices) v.uv.y = 1 - v.uv.y;
  Emit(mesh, m);
}
