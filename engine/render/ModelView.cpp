#include "engine/render/ModelView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/SameBits.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneChanges.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/DrawCache.h"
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

struct ModelTree {
  std::vector<const GameObject*> objects;
  std::vector<std::size_t> parents;                       // index into objects; the root's is 0
  std::vector<std::pair<std::size_t, MeshRenderer*>> renderers;  // object index, renderer

  void Collect(const GameObject* root) {
    objects.clear();
    parents.clear();
    renderers.clear();
    Add(root, 0);
  }

private:
  void Add(const GameObject* o, std::size_t parent) {
    if (!o->activeInHierarchy()) return;
    const std::size_t at = objects.size();
    objects.push_back(o);
    parents.push_back(parent);
    for (MeshRenderer* r : o->GetComponents<MeshRenderer>()) renderers.emplace_back(at, r);
    for (int i = 0; i < o->childCount(); ++i) Add(o->child(i), at);
  }
};

}  // namespace

// What a drawing of the models was made of besides their meshes' vertices. Equal bit for bit,
// the drawing is the same.
struct ModelView::Inputs {
  // Zeroed as a whole before it is filled: compared as raw bytes, padding included.
  struct View {
    const void* canvasCamera;
    const void* camera;
    const void* root;
    float alpha;
    Rect clip;
    Color color, tint;       // the graphic's colour and cross-fade tint
    Vector3 light;
    float ambient;
    float canvasView[13];    // the canvas camera's pose, size, near plane, target and viewport
    float cameraView[12];    // the 3-D camera's pose and projection
    Rect viewport;
    std::uint8_t clipped, cull, orthographic, unused[5];
  } view;
  static_assert(sizeof(View) == 3 * sizeof(void*) + 46 * sizeof(float) + 8, "no padding: its bytes are compared");
  struct Drawn {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    Vector3 o, x, y, z;      // local to world: origin and axes
    std::uint64_t materials; // how many of `looks` are its slots
  };
  static_assert(sizeof(Drawn) == 2 * sizeof(void*) + 12 * sizeof(float) + 8, "no padding: its bytes are compared");
  struct Look {
    const Material* material;
    std::uint64_t version;
  };
  static_assert(std::is_trivially_copyable_v<View> && std::is_trivially_copyable_v<Drawn> && std::is_trivially_copyable_v<Look>);
  std::vector<Drawn> drawn;
  std::vector<Look> looks;
  // The drawn meshes, held while the inputs are kept: a mesh's address names it only while it lives.
  std::vector<MeshPtr> meshes;

  bool Same(const Inputs& o) const { return SameBits(view, o.view) && SameBits(drawn, o.drawn) && SameBits(looks, o.looks); }
};

struct ModelView::Scratch {
  std::vector<Triangle> triangles;
  std::vector<Vector3> world;
  std::vector<std::optional<Vector3>> screen;
  // The active objects under the drawn root (the root first, each after its parent) and their
  // renderers in drawing order, as of a scene structure (activation and components count in it).
  ModelTree tree, freshTree;
  const GameObject* treeRoot = nullptr;
  std::uint64_t treeShape = 0;
  bool haveTree = false;
  // The objects' world poses, as of a count of scene changes; the fresh check works them out anew.
  std::vector<WorldPose> poses, freshPoses;
  std::uint64_t posesChanges = 0;
  bool havePoses = false;
  // What the kept item was built of and in, and the item itself (none when nothing showed).
  Inputs built, now, fresh;
  DrawContext builtContext;
  bool haveBuilt = false;
  bool haveItem = false;
  DrawItem item;
  std::size_t builtTriangles = 0;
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

void ModelView::Observe(const DrawContext& ctx, Inputs& in, bool fresh) const {
  Scratch& s = *scratch_;
  Inputs::View& v = in.view;
  std::memset(static_cast<void*>(&v), 0, sizeof v);
  v.alpha = ctx.alpha;
  v.clipped = ctx.clipped ? 1 : 0;
  if (ctx.clipped) v.clip = ctx.clip;
  v.color = color();
  v.tint = crossFadeColor();
  v.light = lightDirection;
  v.ambient = ambient;
  v.cull = cullBackFaces ? 1 : 0;
  if (const CanvasCamera* cam = ctx.camera) {
    v.canvasCamera = cam;
    const Vector3 p = cam->transform().position();
    const Quaternion q = cam->transform().rotation();
    const Vector2 size = cam->ViewportSize();
    const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, cam->orthographicSize, cam->nearClip, cam->targetSize.x, cam->targetSize.y, size.x, size.y};
    static_assert(sizeof values == sizeof v.canvasView);
    std::memcpy(v.canvasView, values, sizeof values);
  }
  if (const Camera3D* cam = camera.Get()) {
    v.camera = cam;
    const Vector3 p = cam->transform().position();
    const Quaternion q = cam->transform().rotation();
    const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, cam->orthographicSize, cam->fieldOfView, cam->nearClip, cam->farClip, 0};
    static_assert(sizeof values == sizeof v.cameraView);
    std::memcpy(v.cameraView, values, sizeof values);
    v.orthographic = cam->orthographic ? 1 : 0;
    v.viewport = RectTransformUtility::ScreenBounds(*rectTransform(), ctx.camera);
  }
  const GameObject* root = model.Get() ? model.Get() : gameObject();
  v.root = root;

  // The objects below the root change only with the scene's structure; the fresh check collects them anew.
  ModelTree* tree = &s.tree;
  std::vector<WorldPose>* poses = &s.poses;
  bool posed = false;
  if (fresh) {
    s.freshTree.Collect(root);
    tree = &s.freshTree;
    poses = &s.freshPoses;
  } else if (!s.haveTree || s.treeRoot != root || s.treeShape != Scene::ShapeRevision()) {
    s.tree.Collect(root);
    s.treeRoot = root;
    s.treeShape = Scene::ShapeRevision();
    s.haveTree = true;
  } else {
    // No pose anywhere has changed since they were worked out (a model at rest).
    posed = s.havePoses && s.posesChanges == SceneChanges::Revision();
  }
  in.drawn.clear();
  in.looks.clear();
  if (tree->objects.empty()) return;
  if (!posed) {
    // Poses down the tree from the root's: each object's from its parent's, so a deep model costs
    // its objects, not their depths.
    poses->resize(tree->objects.size());
    (*poses)[0] = WorldPose::Of(root->transform());
    for (std::size_t i = 1; i < tree->objects.size(); ++i)
      (*poses)[i] = WorldPose::Child((*poses)[tree->parents[i]], tree->objects[i]->transform());
    if (!fresh) {
      s.posesChanges = SceneChanges::Revision();
      s.havePoses = true;
    }
  }
  for (const auto& [at, r] : tree->renderers) {
    if (!r->enabled() || !r->mesh) continue;
    const WorldPose& pose = (*poses)[at];
    Inputs::Drawn d;
    std::memset(static_cast<void*>(&d), 0, sizeof d);
    d.renderer = r;
    d.mesh = r->mesh.get();
    d.o = pose.o, d.x = pose.x, d.y = pose.y, d.z = pose.z;
    d.materials = r->materials.size();
    in.drawn.push_back(d);
    for (const MaterialPtr& m : r->materials) in.looks.push_back({m.get(), m ? m->version() : 0});
  }
}

std::size_t ModelView::Build(const Inputs& in, const DrawContext& ctx, DrawList& out) {
  Scratch& s = *scratch_;
  Projection proj;
  bool clipped = ctx.clipped;
  Rect clip = ctx.clip;
  if ((proj.camera = camera.Get())) {
    proj.viewport = in.view.viewport;
    if (ctx.clipped) {
      if (!Intersect(proj.viewport, ctx.clip, clip)) return 0;
    } else {
      clip = proj.viewport;
    }
    clipped = true;
  } else {
    proj.canvasCamera = ctx.camera;
  }
  const Quaternion toView = proj.rotation().Inverse();
  const Vector3 light = lightDirection.Normalized();

  // Kept between builds: a model drawn again draws without allocating.
  std::vector<Triangle>& triangles = s.triangles;
  std::vector<Vector3>& world = s.world;
  std::vector<std::optional<Vector3>>& screen = s.screen;
  triangles.clear();
  std::size_t look0 = 0;
  for (const Inputs::Drawn& d : in.drawn) {
    const Inputs::Look* looks = in.looks.data() + look0;
    const std::size_t slots = d.materials;
    look0 += slots;
    const Mesh& mesh = *d.mesh;
    // Scene poses compose affinely, so three axes and an origin carry every vertex to the world.
    const Vector3 o = d.o, ex = d.x, ey = d.y, ez = d.z;
    const bool mirrored = Vector3::Dot(Vector3::Cross(ex, ey), ez) < 0;
    world.resize(mesh.positions.size());
    screen.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      const Vector3& p = mesh.positions[i];
      world[i] = o + ex * p.x + ey * p.y + ez * p.z;
      screen[i] = proj.Project(world[i]);
    }
    for (std::size_t sub = 0; sub < mesh.submeshes.size(); ++sub) {
      const Material* mat = slots == 0 ? nullptr : looks[std::min(sub, slots - 1)].material;
      const Color base = mat ? mat->color() : Color::White();
      const Color emission = mat ? mat->GetColor("_EmissionColor") : Color::Clear();
      const auto& tri = mesh.submeshes[sub];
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
        Triangle t;
        t.depth = (screen[idx[0]]->z + screen[idx[1]]->z + screen[idx[2]]->z) / 3.0f;
        for (int j = 0; j < 3; ++j) {
          Color vc = idx[j] < mesh.colors.size() ? mesh.colors[idx[j]] : Color::White();
          Color lit{base.r * vc.r * shade + emission.r, base.g * vc.g * shade + emission.g, base.b * vc.b * shade + emission.b,
                    base.a * vc.a};
          t.v[j] = {{screen[idx[j]]->x, screen[idx[j]]->y}, FinalColor(lit, ctx), {0, 0}};
        }
        triangles.push_back(t);
      }
    }
  }
  if (triangles.empty()) return 0;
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
  return triangles.size();
}

void ModelView::AppendDrawItems(DrawList& out, const DrawContext& ctx) {
  Scratch& s = *scratch_;
  if (drawcache::BuildingFresh()) {
    // Made from what the scene holds now, keeping nothing: the kept item is checked against it.
    Observe(ctx, s.fresh, true);
    Build(s.fresh, ctx, out);
    return;
  }
  Observe(ctx, s.now, false);
  if (s.haveBuilt && s.now.Same(s.built)) {
    if (s.haveItem) out.Add() = s.item;
    drawnTriangles_ = s.builtTriangles;
    return;
  }
  const std::size_t before = out.items.size();
  drawnTriangles_ = Build(s.now, ctx, out);
  ++builds_;
  s.haveItem = out.items.size() > before;
  if (s.haveItem) s.item = out.items.back();
  std::swap(s.built, s.now);
  s.built.meshes.clear();
  for (const Inputs::Drawn& d : s.built.drawn) s.built.meshes.push_back(d.renderer->mesh);
  s.now.meshes.clear();
  s.builtContext = ctx;
  s.builtTriangles = drawnTriangles_;
  s.haveBuilt = true;
}

bool ModelView::ChangedSinceBuild() const {
  Scratch& s = *scratch_;
  if (!s.haveBuilt) return true;
  Observe(s.builtContext, s.now, false);
  return !s.now.Same(s.built);
}

}  // namespace engine
