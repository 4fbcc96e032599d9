/*
 * Orders the active canvas units and walks the objects of one unit, handing enabled graphics to a
 * callback with their pose, alpha, clip and retained group. SortedCanvasUnits picks and sorts the
 * units; WalkCanvasUnit seeds the context from above the unit, and Visit carries it down by value,
 * so changes made for one child do not reach its siblings. A nested canvas that overrides sorting
 * is left out of its parent's walk, since it is listed as a unit itself.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RetainedGroup.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace {

// Sibling indices from root to object, compared element by element: {0,2} precedes its child
// {0,2,1}, which precedes {0,3}. A null object gives an empty path.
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
  // Disjoint inputs collapse to zero size instead of a negative one: x ranges 0..10 and 20..30
  // give 20..20.
  return Rect::MinMax(x0, y0, std::fmax(x0, x1), std::fmax(y0, y1));
}

template <class I>
I* As(Component* c, const UiTypeRoles& t) {
  return reinterpret_cast<I*>(reinterpret_cast<char*>(c) + t.offset[ui_roles::kIndex<I>]);
}

// The screen rectangle around a rectangle posed `pose`.
Rect ScreenBounds(const WorldPose& pose, const Rect& r, const CanvasCamera* camera) {
  // Starts inverted so that the first corner sets all four edges. A rotated rectangle yields its
  // enclosing upright box.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vector3 corner : {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMax(), r.yMin(), 0}, Vector3{r.xMax(), r.yMax(), 0},
                         Vector3{r.xMin(), r.yMax(), 0}}) {
    const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, pose.Apply(corner));
    x0 = std::fmin(x0, p.x), y0 = std::fmin(y0, p.y), x1 = std::fmax(x1, p.x), y1 = std::fmax(y1, p.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

// `ctx.pose` is the parent's on entry. Each component's roles are looked up once, and the loops
// for groups, masks and graphics run only on objects that have one: most have none of some.
void Visit(GameObject* o, DrawContext ctx, bool unitRoot, const std::function<void(Graphic&, const DrawContext&)>& visit,
           const SubtreeHooks* hooks) {
  if (!o->activeInHierarchy()) return;
  constexpr std::uint32_t kDrawRoles =
      ui_roles::kBit<Canvas> | ui_roles::kBit<CanvasGroup> | ui_roles::kBit<RectMask> | ui_roles::kBit<Graphic> | ui_roles::kBit<RetainedGroup>;
  constexpr std::uint32_t kContextRoles = ui_roles::kBit<CanvasGroup> | ui_roles::kBit<RectMask>;
  constexpr int kKept = 16;
  // Roles of the first 16 components stay on the stack; roles() below looks the others up again.
  const UiTypeRoles* kept[kKept];
  // An object holding nothing drawn (a layout's container) says so by its own roles, without a look
  // at each component.
  const int n = (UiRolesOfObject(*o) & kDrawRoles) ? o->componentCount() : 0;
  std::uint32_t present = 0;
  for (int i = 0; i < n; ++i) {
    Component* c = o->component(i);
    const UiTypeRoles& t = UiTypeRolesOf(*c);
    if (i < kKept) kept[i] = &t;
    if (!(t.roles & kDrawRoles)) continue;
    // A nested canvas that sorts on its own is a unit of its own.
    if (!unitRoot && (t.roles & ui_roles::kBit<Canvas>) && c->enabled() && As<Canvas>(c, t)->overrideSorting()) return;
    present |= t.roles;
  }
  // Asked before this object's pose, alpha and clip go into ctx; `done` later gets the untouched
  // copy `entry`, so both hooks see the same context.
  if (hooks && !unitRoot && hooks->reuse(*o, ctx)) return;
  const DrawContext entry = hooks ? ctx : DrawContext{};
  auto roles = [&](int i) -> const UiTypeRoles& { return i < kKept && i < n ? *kept[i] : UiTypeRolesOf(*o->component(i)); };
  RectTransform* rect = RectOf(o);
  ctx.pose = WorldPose::Child(ctx.pose, o->transform());
  ctx.posed = true;
  // The outermost group holds what the inner ones draw.
  if ((present & ui_roles::kBit<RetainedGroup>) && ctx.group == 0)
    for (int i = 0; i < n; ++i)
      if ((roles(i).roles & ui_roles::kBit<RetainedGroup>) && o->component(i)->enabled()) {
        ctx.group = o->id();
        ctx.groupOrigin = RectTransformUtility::WorldToScreenPoint(ctx.camera, ctx.pose.o);
        break;
      }
  if (present & kContextRoles)
    for (int i = 0; i < o->componentCount(); ++i) {
      const UiTypeRoles& t = roles(i);
      Component* c = o->component(i);
      if (!(t.roles & kContextRoles) || !c->enabled()) continue;
      if (t.roles & ui_roles::kBit<CanvasGroup>) {
        auto* g = As<CanvasGroup>(c, t);
        // Parent alpha 0.5 and group alpha 0.8 give 0.4, or 0.8 when the group ignores its
        // parents.
        ctx.alpha = g->ignoreParentGroups() ? g->alpha() : ctx.alpha * g->alpha();
      } else if (rect) {
        Rect bounds = ScreenBounds(ctx.pose, rect->rect(), ctx.camera);
        ctx.clip = ctx.clipped ? Intersect(ctx.clip, bounds) : bounds;
        ctx.clipped = true;
      }
    }
  // A graphic needs a rectangle; one on a plain transform is skipped.
  if (rect && (present & ui_roles::kBit<Graphic>))
    for (int i = 0; i < o->componentCount(); ++i) {
      // A second pass, so that this object's groups and masks apply to its graphics whatever the
      // component order.
      const UiTypeRoles& t = roles(i);
      Component* c = o->component(i);
      if ((t.roles & ui_roles::kBit<Graphic>) && c->enabled()) visit(*As<Graphic>(c, t), ctx);
    }
  for (int i = 0; i < o->childCount(); ++i) Visit(o->child(i), ctx, false, visit, hooks);
  if (hooks && !unitRoot) hooks->done(*o, entry);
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
    // A nested unit goes by its root's mode. This key is compared first, so a camera canvas of
    // order 50 still draws before an overlay one of order 0.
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

void WalkCanvasUnit(Canvas& unit, const std::function<void(Graphic&, const DrawContext&)>& visit, const SubtreeHooks* hooks) {
  DrawContext ctx;
  ctx.camera = unit.eventCamera();
  ctx.canvasScale = unit.scaleFactor();
  GameObject* go = unit.gameObject();
  // Starts at the parent because Visit applies the unit's own groups; starting at `go` would
  // multiply them in twice.
  ctx.alpha = go->parent() ? CanvasGroup::EffectiveAlpha(go->parent()) : 1.0f;
  if (const Transform* parent = go->transform().parent()) ctx.pose = WorldPose::Of(*parent);
  Visit(go, ctx, true, visit, hooks);
}

}  // namespace engine
