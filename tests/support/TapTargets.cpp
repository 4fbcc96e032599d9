#include "support/TapTargets.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include "engine/scene/Scene.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/Selectable.h"
#include "support/ScreenGeometry.h"

namespace testsupport {

namespace {

// A control decides by its interactable state alone: a greyed button still gets pointer events.
std::optional<bool> SelectableTarget(const engine::GameObject& o) {
  std::optional<bool> out;
  for (auto* s : o.GetComponents<engine::Selectable>())
    if (s->isActiveAndEnabled()) out = out.value_or(false) || s->IsInteractable();
  return out;
}

bool IsOwnHandlerTarget(engine::GameObject& o) {
  const bool handler = engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(&o) == &o ||
                       engine::ExecuteEvents::GetEventHandler<engine::IPointerDownHandler>(&o) == &o;
  if (!handler) return false;
  for (auto* g : o.GetComponents<engine::Graphic>())
    if (g->isActiveAndEnabled() && g->raycastTarget) return true;
  return false;
}

bool CoversScreen(const engine::Rect& r) {
  return r.x <= 0.5f && r.y <= 0.5f && r.xMax() >= engine::ScreenInfo::width() - 0.5f &&
         r.yMax() >= engine::ScreenInfo::height() - 0.5f;
}

// A pointer at the centre reaches the object (or its children) before any full-screen blocker.
bool Reachable(const engine::GameObject& o, engine::Vector2 centre) {
  engine::PointerEventData e;
  e.position = centre;
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::current().RaycastAll(e, hits);
  for (const auto& hit : hits) {
    const engine::GameObject* h = hit.object();
    if (!h) continue;
    if (h->IsChildOf(&o)) return true;
    if (o.IsChildOf(h)) continue;  // an ancestor's own graphic under the object
    if (auto r = VisibleScreenRect(*h); r && CoversScreen(*r)) return false;
  }
  return false;
}

struct Target {
  engine::GameObject* object;
  engine::Rect rect;
};

std::vector<Target> Targets() {
  std::vector<Target> out;
  std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* o) {
    if (!o->activeInHierarchy()) return;
    if (SelectableTarget(*o).value_or(IsOwnHandlerTarget(*o)))
      if (auto rect = VisibleScreenRect(*o); rect && Reachable(*o, rect->center())) out.push_back({o, *rect});
    for (int i = 0; i < o->childCount(); ++i) visit(o->child(i));
  };
  engine::Scene::VisitRoots([&](engine::GameObject* root) {
    visit(root);
    return true;
  });
  return out;
}

std::string Mm(float mm) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(mm));
  return buffer;
}

}  // namespace

std::vector<engine::GameObject*> TappableObjects() {
  std::vector<engine::GameObject*> out;
  for (const Target& t : Targets()) out.push_back(t.object);
  return out;
}

std::vector<std::string> TapTargetViolations(const TapTargetRules& rules) {
  std::vector<std::string> out;
  if (rules.dpi <= 0) {
    out.push_back("the screen's dpi is unknown; set a layout style first");
    return out;
  }
  const std::vector<Target> targets = Targets();
  const float mmPerPixel = 25.4f / rules.dpi;
  for (const Target& t : targets) {
    const float w = t.rect.width * mmPerPixel, h = t.rect.height * mmPerPixel;
    if (std::min(w, h) < rules.minimumMm)
      out.push_back(PathOf(*t.object) + ": " + Mm(w) + " x " + Mm(h) + " mm, short side below " + Mm(rules.minimumMm) + " mm");
  }
  // A target the screen's edge cuts: the child sees part of it and may not reach the rest. A tab
  // that runs into the edge by a hair (under a millimetre) is whole to the finger.
  const float screenW = static_cast<float>(engine::ScreenInfo::width()), screenH = static_cast<float>(engine::ScreenInfo::height());
  for (const Target& t : targets) {
    const engine::Rect& r = t.rect;
    const bool onScreen = r.xMax() > 0 && r.yMax() > 0 && r.x < screenW && r.y < screenH;
    const float past = std::max({-r.x, -r.y, r.xMax() - screenW, r.yMax() - screenH});
    if (onScreen && past * mmPerPixel > 1)
      out.push_back(PathOf(*t.object) + ": reaches " + Mm(past * mmPerPixel) + " mm past the screen's edge");
  }
  for (std::size_t i = 0; i < targets.size(); ++i)
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      const Target &a = targets[i], &b = targets[j];
      if (a.object->IsChildOf(b.object) || b.object->IsChildOf(a.object)) continue;
      // A surface that holds the other whole (a workspace that pans and zooms under its dock) is
      // the ground the control stands on, not a second target beside it.
      auto holds = [](const engine::Rect& outer, const engine::Rect& inner) {
        return outer.x <= inner.x + 0.5f && outer.y <= inner.y + 0.5f && outer.xMax() >= inner.xMax() - 0.5f && outer.yMax() >= inner.yMax() - 0.5f;
      };
      if (holds(a.rect, b.rect) || holds(b.rect, a.rect)) continue;
      const float w = std::min(a.rect.xMax(), b.rect.xMax()) - std::max(a.rect.x, b.rect.x);
      const float h = std::min(a.rect.yMax(), b.rect.yMax()) - std::max(a.rect.y, b.rect.y);
      if (w > 0.5f && h > 0.5f)
        out.push_back(PathOf(*a.object) + " overlaps " + PathOf(*b.object) + " by " + Mm(w * mmPerPixel) + " x " +
                      Mm(h * mmPerPixel) + " mm");
    }
  return out;
}

}  // namespace testsupport
