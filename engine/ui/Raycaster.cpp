#include "engine/ui/Raycaster.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
std::vector<BaseRaycaster*>& Registry() {
  static std::vector<BaseRaycaster*> all;
  return all;
}
}  // namespace

CanvasCamera* RaycastResult::eventCamera() const {
  BaseRaycaster* m = module.Get();
  return m ? m->eventCamera() : nullptr;
}

const std::vector<BaseRaycaster*>& BaseRaycaster::All() { return Registry(); }

void BaseRaycaster::OnEnable() { Registry().push_back(this); }

void BaseRaycaster::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

CanvasCamera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Canvas* own = canvas();
  if (!own || !own->isActiveAndEnabled()) return;
  // The unit this canvas draws in: itself when it sorts on its own, else the nearest one above.
  // Walking the whole unit keeps the draw index comparable with the unit's other raycasters.
  Canvas* unit = own;
  while (!unit->sortsOnItsOwn()) unit = Canvas::Of(unit->gameObject()->parent());
  auto units = SortedCanvasUnits();
  auto at = std::find(units.begin(), units.end(), unit);
  if (at == units.end()) return;
  CanvasCamera* camera = unit->eventCamera();
  if (unit->rootCanvas()->renderMode != RenderMode::ScreenSpaceOverlay && !camera) return;
  Vector2 sp = eventData.position;
  int depth = 0;
  WalkCanvasUnit(*unit, [&](Graphic& g, const DrawContext&) {
    int d = depth++;
    if (!g.raycastTarget) return;
    RectTransform* rt = g.rectTransform();
    if (!rt) return;
    // A rectangle scaled to nothing (a hidden delete cross) covers no point; its inverse transform
    // would map every point to its pivot.
    if (const Vector3 scale = rt->lossyScale(); scale.x == 0 || scale.y == 0) return;
    auto world = RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, sp, camera);
    if (!world) return;
    Vector3 local = rt->InverseTransformPoint(*world);
    if (!rt->rect().Contains({local.x, local.y})) return;
    // Graphics of a nested canvas belong to that canvas's raycaster, so none is hit twice.
    if (Canvas::Of(g.gameObject()) != own) return;
    if (!g.Raycast(sp, camera)) return;
    RaycastResult r;
    r.gameObject = g.gameObject();
    r.module = this;
    r.worldPosition = camera ? *world : Vector3{world->x, world->y, 0};
    r.screenPosition = sp;
    r.distance = camera ? Vector3::Dot(*world - camera->transform().position(), camera->forward()) : 0;
    r.sortingOrder = unit->sortingOrder();
    r.depth = d;
    r.unitRank = static_cast<int>(at - units.begin());
    results.push_back(std::move(r));
  });
}

}  // namespace engine
