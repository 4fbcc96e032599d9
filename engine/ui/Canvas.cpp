/*
 * Keeps a registry of enabled canvases, finds the canvas that governs an object, and fits root
 * rectangles to the screen or camera. Enabling registers a canvas and places it; setting a scale
 * places it again, and UpdateAllPlacements repeats this for the whole registry. Nested canvases
 * take their scale from the root. Changes to sorting or to the registry mark the draw caches,
 * because they can change which units exist or their order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

// The header only forward-declares DrawUnitCache, so both are defined here, where unique_ptr sees
// the full type.
Canvas::Canvas() : drawCache_(std::make_unique<DrawUnitCache>()) {}
Canvas::~Canvas() = default;

void Canvas::SetOverrideSorting(bool v) {
  if (v == overrideSorting_) return;
  overrideSorting_ = v;
  drawcache::MarkAll();
}

void Canvas::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  drawcache::MarkAll();
}

void Canvas::OnEnable() {
  Registry().push_back(this);
  drawcache::MarkAll();
  UpdatePlacement();
}

void Canvas::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  drawcache::MarkAll();
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) {
    if (Canvas* root = rootCanvas()) return root->scaleFactor();
  }
  return scaleFactor_ > 0 && std::isfinite(scaleFactor_) ? scaleFactor_ : 1.0f;
}

void Canvas::SetScaleFactor(float s) {
  scaleFactor_ = s;
  UpdatePlacement();
}

Canvas* Canvas::Of(const GameObject* object) {
  // Every graphic of a deep tree asks this: only the objects holding canvases (or groups) are passed.
  for (const GameObject* o = object ? object->InheritedHolder() : nullptr; o; o = o->HolderAbove()) {
    Canvas* found = nullptr;
    ForEachUi<Canvas>(o, [&](Canvas& c, Component&) {
      if (!found && c.enabled()) found = &c;
    });
    if (found) return found;
  }
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return Of(p) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
  // The walk does not stop at the first hit: each higher enabled canvas overwrites the last, so
  // the topmost wins.
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* o = gameObject() ? gameObject()->HolderAbove() : nullptr; o; o = o->HolderAbove())
    ForEachUi<Canvas>(o, [&](Canvas& c, Component&) {
      if (c.enabled()) root = &c;
    });
  return root;
}

CanvasCamera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  return root->worldCamera.Get();
}

RectTransform* Canvas::rectTransform() const { return RectOf(gameObject()); }

void Canvas::UpdatePlacement() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float s = scaleFactor();
  Vector2 screen = ScreenInfo::size();
  CanvasCamera* cam = eventCamera();
  if (renderMode == RenderMode::ScreenSpaceCamera && cam) screen = cam->ViewportSize();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  // With a 1920x1080 screen and s = 2 the size is 960x540 units, and the local scale of 2 brings
  // it back to 1920x1080 pixels.
  rt->SetSizeDelta(screen / s);
  if (renderMode == RenderMode::ScreenSpaceCamera && cam) {
    // World units per pixel, so that the rectangle fills the camera's height: orthographicSize 5
    // and 1000 pixels give 0.01.
    float unitsPerPixel = screen.y > 0 ? 2 * cam->orthographicSize / screen.y : 1;
    rt->SetRotation(cam->transform().rotation());
    rt->SetPosition(cam->transform().position() + cam->forward() * planeDistance);
    rt->SetLocalScale({s * unitsPerPixel, s * unitsPerPixel, s * unitsPerPixel});
  } else {
    rt->SetRotation(Quaternion::Identity());
    rt->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    rt->SetLocalScale({s, s, s});
  }
}

void Canvas::UpdateAllPlacements() {
  // A copy, so that a canvas enabled or disabled during the pass cannot invalidate the iteration.
  std::vector<Canvas*> snapshot = Registry();
  for (Canvas* c : snapshot) c->UpdatePlacement();
}

}  // namespace engine
