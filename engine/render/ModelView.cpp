#include "engine/render/ModelView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// World space to screen pixels (y up) with the distance in front of the viewer.
struct Projection {
  const Camera3D* camera = nullptr;
  const CanvasCamera* canvasCamera = nullptr;
  Rect viewport;  // screen pixels, with `camera`

  std::optional<Vector3> Project(Vector3 world) const {
    if (camera) {
      float aspect = viewport.height > 0 ? viewport.width / viewport.height : 0;
      auto vp = camera->ViewToViewport(camera->WorldToView(world), aspect);
      if (!vp) return std::nullopt;
      Vector2 c = viewport.center();
      return Vector3{c.x + vp->x * viewport.width * 0.5f, c.y + vp->y * viewport.height * 0.5f, vp->z};
    }
    if (canvasCamera) {
      Vector3 s = canvasCamera->WorldToScreenPoint(world);
      if (s.z < canvasCamera->nearClip) return std::nullopt;
      return s;
    }
    return world;
  }
  Quaternion rotation() const {
    if (camera) return camera->transform().rotation();
    if (canvasCamera) return canvasCamera->transform().rotation();
    return Quaternion::Identity();
  }
  // Unit vector from a world point towards the viewer.
  Vector3 ToViewer(Vector3 world) const {
    if (camera && !camera->orthographic) return (camera->transform().position() - world).Normalized();
    return rotation() * Vector3{0, 0, -1};
  }
};

struct Triangle {
  float depth;
  DrawVertex v[3];
};

}  // namespace

struct ModelView::Scratch {
  std::vector<Triangle> triangles;
  std::vector<Vector3> world;
  std::vector<std::optional<Vector3>> screen;
};

namespace {

bool Intersect(Rect a, const Rect& b, Rect& out) {
  float x0 = std::fmax(a.xMin(), b.xMin()), y0 = std::fmax(a.yMin(), b.yMin());
  float x1 = std::fmin(a.xMax(), b.xMax()), y1 = std::fmin(a.yMax(), b.yMax());
  out = Rect::MinMax(x0, y0, std::fmax(x0, x1), std::fmax(y0, y1));
  return x1 > x0 && y1 > y0;
}

}  // namespace

ModelView::ModelView() : scratch_(std::make_unique<Scratch>()) {}
ModelView::~ModelView() = default;

void ModelView::AppendDrawItems(DrawList& out, const DrawContext& ctx) {
  drawnTriangles_ = 0;
  Projection proj;
  bool clipped = ctx.clipped;
  Rect clip = ctx.clip;
  if ((proj.camera = camera.Get())) {
    proj.viewport = RectTransformUtility::ScreenBounds(*rectTransform(), ctx.camera);
    if (ctx.clipped) {
      if (!Intersect(proj.viewport, ctx.clip, clip)) return;
    } else {
      clip = proj.viewport;
    }
    clipped = true;
  } else {
    proj.canvasCamera = ctx.camera;
  }
  const Quaternion toView = proj.rotation().Inverse();
  const Vector3 light = lightDirection.Normalized();

  GameObject* root = model.Get() ? model.Get() : gameObject();
  // Kept between frames: a model redrawn every frame then draws without allocating.
  std::vector<Triangle>& triangles = scratch_->triangles;
  std::vector<Vector3>& world = scratch_->world;
  std::vector<std::optional<Vector3>>& screen = scratch_->screen;
  triangles.clear();
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled() || !r->mesh) continue;
    const Mesh& mesh = *r->mesh;
    const Transform& t = r->transform();
    // Scene poses compose affinely, so three axes and an origin carry every vertex to the world.
    Vector3 o = t.TransformPoint({0, 0, 0});
    Vector3 ex = t.TransformPoint({1, 0, 0}) - o, ey = t.TransformPoint({0, 1, 0}) - o, ez = t.TransformPoint({0, 0, 1}) - o;
    const bool mirrored = Vector3::Dot(Vector3::Cross(ex, ey), ez) < 0;
    world.resize(mesh.positions.size());
    screen.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      const Vector3& p = mesh.positions[i];
      world[i] = o + ex * p.x + ey * p.y + ez * p.z;
      screen[i] = proj.Project(world[i]);
    }
    for (std::size_t s = 0; s < mesh.submeshes.size(); ++s) {
      const Material* mat = r->materials.empty() ? nullptr : r->materials[std::min(s, r->materials.size() - 1)].get();
      const Color base = mat ? mat->color() : Color::White();
      const Color emission = mat ? mat->GetColor("_EmissionColor") : Color::Clear();
      const auto& tri = mesh.submeshes[s];
      for (std::size_t k = 0; k + 2 < tri.size(); k += 3) {
        const std::uint32_t idx[3] = {tri[k], tri[k + 1], tri[k + 2]};
        if (idx[0] >= world.size() || idx[1] >= world.size() || idx[2] >= world.size()) continue;
        if (!screen[idx[0]] || !screen[idx[1]] || !screen[idx[2]]) continue;  // past the near or far plane
        Vector3 a = world[idx[0]], b = world[idx[1]], c = world[idx[2]];
        Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
        if (n.SqrMagnitude() == 0) continue;
        if (mirrored) n = -n;
        float facing = Vector3::Dot(n, proj.ToViewer((a + b + c) / 3.0f));
        if (facing <= 0) {
          if (cullBackFaces) continue;
          n = -n;  // two-sided: the inside is lit as seen
        }
        float shade = ambient + (1 - ambient) * std::fmax(0.0f, Vector3::Dot(toView * n, light));
        Triangle out;
        out.depth = (screen[idx[0]]->z + screen[idx[1]]->z + screen[idx[2]]->z) / 3.0f;
        for (int j = 0; j < 3; ++j) {
          Color vc = idx[j] < mesh.colors.size() ? mesh.colors[idx[j]] : Color::White();
          Color lit{base.r * vc.r * shade + emission.r, base.g * vc.g * shade + emission.g, base.b * vc.b * shade + emission.b,
                    base.a * vc.a};
          out.v[j] = {{screen[idx[j]]->x, screen[idx[j]]->y}, FinalColor(lit, ctx), {0, 0}};
        }
        triangles.push_back(out);
      }
    }
  }
  if (triangles.empty()) return;
  // Painter's order: the farthest first.
  std::stable_sort(triangles.begin(), triangles.end(), [](const Triangle& x, const Triangle& y) { return x.depth > y.depth; });
  DrawItem& item = out.Add();
  item.kind = DrawItemKind::Mesh;
  item.objectId = gameObject()->id();
  item.clipped = clipped;
  item.clip = clip;
  item.vertices.reserve(triangles.size() * 3);
  item.indices.reserve(triangles.size() * 3);
  for (const Triangle& tr : triangles)
    for (const DrawVertex& v : tr.v) {
      item.indices.push_back(static_cast<std::uint32_t>(item.vertices.size()));
      item.vertices.push_back(v);
    }
  drawnTriangles_ = triangles.size();
}

}  // namespace engine
