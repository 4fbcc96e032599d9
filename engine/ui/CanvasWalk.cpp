#include "engine/ui/CanvasWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace {

std::vector<int> HierarchyPath(const GameObject* o) {
  std::vector<int> path;
  const GameObject* top = o;
  for (; o; o = o->parent()) {
    path.push_back(o->siblingIndex());
    top = o;
  }
  // Persistent roots come after the screen's roots.
  if (top && top->IsPersistent()) path.back() += 1 << 24;
  std::reverse(path.begin(), path.end());
  return path;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::fmax(a.xMin(), b.xMin()), y0 = std::fmax(a.yMin(), b.yMin());
  float x1 = std::fmin(a.xMax(), b.xMax()), y1 = std::fmin(a.yMax(), b.yMax());
  return Rect::MinMax(x0, y0, std::fmax(x0, x1), std::fmax(y0, y1));
}

bool OverridesSorting(const GameObject* o) {
  bool any = false;
  ForEachUi<Canvas>(o, [&](Canvas& c, Component&) { any = any || (c.enabled() && c.overrideSorting()); });
  return any;
}

void Visit(GameObject* o, DrawContext ctx, bool unitRoot, const std::function<void(Graphic&, const DrawContext&)>& visit) {
  if (!o->activeInHierarchy()) return;
  if (!unitRoot && OverridesSorting(o)) return;
  for (int i = 0; i < o->componentCount(); ++i) {
    Component* c = o->component(i);
    if (!c->enabled()) continue;
    if (auto* g = UiAs<CanvasGroup>(c)) {
      ctx.alpha = g->ignoreParentGroups() ? g->alpha() : ctx.alpha * g->alpha();
    } else if (UiAs<RectMask>(c)) {
      if (RectTransform* r = RectOf(o)) {
        Rect bounds = RectTransformUtility::ScreenBounds(*r, ctx.camera);
        ctx.clip = ctx.clipped ? Intersect(ctx.clip, bounds) : bounds;
        ctx.clipped = true;
      }
    }
  }
  // A graphic needs a rectangle; one on a plain transform is skipped.
  if (RectOf(o))
    for (int i = 0; i < o->componentCount(); ++i)
      if (auto* g = UiAs<Graphic>(o->component(i)); g && g->enabled()) visit(*g, ctx);
  for (int i = 0; i < o->childCount(); ++i) Visit(o->child(i), ctx, false, visit);
}

}  // namespace

std::vector<Canvas*> SortedCanvasUnits() {
  struct Key {
    Canvas* canvas;
    int overlay;
    int order;
    std::vector<int> path;
  };
  std::vector<Key> keys;
  for (Canvas* c : Canvas::All()) {
    if (!c->isActiveAndEnabled() || !c->sortsOnItsOwn()) continue;
    int overlay = c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    int order = c->isRootCanvas() || c->overrideSorting() ? c->sortingOrder() : 0;
    keys.push_back({c, overlay, order, HierarchyPath(c->gameObject())});
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.overlay != b.overlay) return a.overlay < b.overlay;
    if (a.order != b.order) return a.order < b.order;
    return a.path < b.path;
  });
  std::vector<Canvas*> out;
  out.reserve(keys.size());
  for (auto& k : keys) out.push_back(k.canvas);
  return out;
}

void WalkCanvasUnit(Canvas& unit, const std::function<void(Graphic&, const DrawContext&)>& visit) {
  DrawContext ctx;
  ctx.camera = unit.eventCamera();
  ctx.canvasScale = unit.scaleFactor();
  GameObject* go = unit.gameObject();
  ctx.alpha = go->parent() ? CanvasGroup::EffectiveAlpha(go->parent()) : 1.0f;
  Visit(go, ctx, true, visit);
}

}  // namespace engine
