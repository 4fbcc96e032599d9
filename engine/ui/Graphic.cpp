/*
 * Builds a graphic's mesh on demand, converts it to screen-space draw items and decides whether a
 * raycast point passes the filters above it. The mesh stays in local coordinates and is rebuilt
 * only when flagged dirty or when the rect has changed. Colour, fade and inherited alpha are
 * applied per vertex while draw items are appended, so changing them needs no rebuild. Setters
 * mark the draw cache, while a running fade changes with the clock and is reported by
 * ChangesUnmarked instead.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace {
double Now(bool unscaled) { return unscaled ? Time::UnscaledTime() : Time::FrameTime(); }
}  // namespace

void Graphic::SetColor(Color c) {
  if (c.r == color_.r && c.g == color_.g && c.b == color_.b && c.a == color_.a) return;
  color_ = c;
  // The mesh stays valid, because color_ is multiplied in by FinalColor.
  drawcache::Mark(gameObject());
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
  drawcache::Mark(gameObject());
}

// A 0.5 second fade started at 10 reports true until 10.5, on whichever clock it was started with.
bool Graphic::ChangesUnmarked() const { return fade_.duration > 0 && Now(fade_.unscaled) - fade_.start < fade_.duration; }

Color Graphic::crossFadeColor() const {
  // Zero duration marks an instant change; returning here also avoids dividing by zero below.
  if (fade_.duration <= 0) return fade_.to;
  float t = static_cast<float>((Now(fade_.unscaled) - fade_.start) / fade_.duration);
  return Color::Lerp(fade_.from, fade_.to, t);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb) {
  // Read before fade_ is overwritten, so a fade that interrupts another starts from the colour now
  // showing and does not jump.
  Color current = crossFadeColor();
  // Channels left out of the fade hold their current value, which is why the white passed by
  // CrossFadeAlpha has no effect on the colour.
  if (!useRgb) target = {current.r, current.g, current.b, target.a};
  if (!useAlpha) target.a = current.a;
  bool instant = duration <= 0 || !gameObject() || !gameObject()->activeInHierarchy();
  fade_.from = current;
  fade_.to = target;
  fade_.start = Now(ignoreTimeScale);
  fade_.duration = instant ? 0 : duration;
  fade_.unscaled = ignoreTimeScale;
  drawcache::Mark(gameObject());
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor({1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

void Graphic::SetLayoutDirty() {
  if (RectTransform* r = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(r);
}

void Graphic::OnPopulateMesh(MeshBuilder& m) {
  Rect r = rectTransform()->rect();
  m.AddQuad(r.position(), {r.xMax(), r.yMax()}, {1, 1, 1, 1}, {0, 1}, {1, 0});
}

const MeshBuilder& Graphic::mesh() {
  Rect r = rectTransform()->rect();
  // Comparing the rect catches a resize that never called SetVerticesDirty.
  if (verticesDirty_ || !(r == meshRect_)) {
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    meshRect_ = r;
    verticesDirty_ = false;
  }
  return mesh_;
}

Color Graphic::FinalColor(Color vertex, const DrawContext& ctx) const {
  // Factors multiply: an opaque vertex with colour alpha 0.5, fade alpha 0.5 and context alpha 0.5
  // ends at 0.125.
  Color c = vertex * color_ * crossFadeColor();
  c.a *= ctx.alpha;
  return c;
}

ScreenMapping ScreenMapping::Of(const RectTransform& rect, const CanvasCamera* camera) {
  // Projects the origin and one unit along each axis, then keeps the differences: points at (100,
  // 50) and (102, 50) give an x axis of (2, 0), two pixels per local unit.
  Vector2 o = RectTransformUtility::WorldToScreenPoint(camera, rect.TransformPoint({0, 0, 0}));
  Vector2 x = RectTransformUtility::WorldToScreenPoint(camera, rect.TransformPoint({1, 0, 0}));
  Vector2 y = RectTransformUtility::WorldToScreenPoint(camera, rect.TransformPoint({0, 1, 0}));
  return {o, x - o, y - o};
}

ScreenMapping ScreenMapping::Of(const WorldPose& pose, const CanvasCamera* camera) {
  Vector2 o = RectTransformUtility::WorldToScreenPoint(camera, pose.o);
  Vector2 x = RectTransformUtility::WorldToScreenPoint(camera, pose.o + pose.x);
  Vector2 y = RectTransformUtility::WorldToScreenPoint(camera, pose.o + pose.y);
  return {o, x - o, y - o};
}

ScreenMapping DrawContext::Mapping(const RectTransform& rect) const {
  return posed ? ScreenMapping::Of(pose, camera) : ScreenMapping::Of(rect, camera);
}

WorldPose WorldPose::Child(const WorldPose& p, const Transform& t) {
  const Quaternion r = t.localRotation();
  const Vector3 s = t.localScale();
  auto axis = [&p](Vector3 v) { return p.x * v.x + p.y * v.y + p.z * v.z; };
  // Each axis is scaled, then rotated, then expressed in the parent's axes. Keeping whole axis
  // vectors preserves the skew that a rotated child gets under an unevenly scaled parent.
  return {p.Apply(t.localPosition()), axis(r * Vector3{s.x, 0, 0}), axis(r * Vector3{0, s.y, 0}), axis(r * Vector3{0, 0, s.z})};
}

WorldPose WorldPose::Of(const Transform& t) {
  const Transform* p = t.parent();
  // Recurses up to the root, which is placed in a default pose.
  return Child(p ? Of(*p) : WorldPose{}, t);
}

void Graphic::AppendDrawItems(DrawList& out, const DrawContext& ctx) {
  const MeshBuilder& m = mesh();
  if (m.empty()) return;
  ScreenMapping map = ctx.Mapping(*rectTransform());
  DrawItem& item = out.Add();
  item.kind = drawKind();
  item.texture = mainTexture();
  item.objectId = gameObject()->id();
  item.clipped = ctx.clipped;
  item.clip = ctx.clip;
  item.vertices.reserve(m.vertices().size());
  for (const UiVertex& v : m.vertices()) item.vertices.push_back({map.Map(v.position), FinalColor(v.color, ctx), v.uv});
  item.indices = m.indices();
}

bool Graphic::LocalReach(Rect& reach) {
  const MeshBuilder& m = mesh();
  // Inverted infinite bounds let the first vertex set all four sides.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const UiVertex& v : m.vertices()) {
    const float x = v.position.x, y = v.position.y;
    x0 = x < x0 ? x : x0, x1 = x > x1 ? x : x1;
    y0 = y < y0 ? y : y0, y1 = y > y1 ? y : y1;
  }
  if (m.empty()) x0 = y0 = x1 = y1 = 0;  // draws nothing
  reach = Rect::MinMax(x0, y0, x1, y1);
  return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
}

bool Graphic::Raycast(Vector2 sp, const CanvasCamera* camera) const {
  bool ignoreParentGroups = false;
  // Canvases and filters mark their objects as holders: the others have nothing to say here.
  for (const GameObject* o = gameObject() ? gameObject()->InheritedHolder() : nullptr; o; o = o->HolderAbove()) {
    bool stop = false;
    for (int i = 0; i < o->componentCount(); ++i) {
      Component* c = o->component(i);
      // Ends the climb after this object; its remaining components are still checked.
      if (auto* cv = UiAs<Canvas>(c); cv && cv->enabled() && cv->sortsOnItsOwn()) stop = true;
      auto* filter = UiAs<ICanvasRaycastFilter>(c);
      if (!filter || !c->enabled()) continue;
      if (auto* group = UiAs<CanvasGroup>(c)) {
        if (ignoreParentGroups) continue;
        // Set before the group's own test, so this group still counts. Groups met later are
        // skipped, but other kinds of filter above still apply.
        ignoreParentGroups = group->ignoreParentGroups();
      }
      if (!filter->IsRaycastLocationValid(sp, camera)) return false;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace engine
