#include "engine/ui/Raycaster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SameBits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/DrawCache.h"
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

namespace {

// Whether `sp` may lie on a rectangle whose screen box the walk worked out: the box is only a
// quick first test (the walk's poses round differently from Transform's in the last bits), so it
// rules out only what lies clearly outside.
bool MayHit(const HitCandidate& h, Vector2 sp) {
  if (h.x1 < h.x0) return true;
  const float slack = 1 + 1e-4f * (std::fabs(sp.x) + std::fabs(sp.y));
  return !(sp.x < h.x0 - slack || sp.x > h.x1 + slack || sp.y < h.y0 - slack || sp.y > h.y1 + slack);
}

bool SameHits(const std::vector<RaycastResult>& a, const std::vector<RaycastResult>& b, std::size_t from) {
  if (a.size() - from != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const RaycastResult &x = a[from + i], &y = b[i];
    if (x.gameObject.Get() != y.gameObject.Get() || x.depth != y.depth || x.unitRank != y.unitRank || x.sortingOrder != y.sortingOrder ||
        !SameBits(x.worldPosition, y.worldPosition) || !SameBits(x.distance, y.distance))
      return false;
  }
  return true;
}

}  // namespace

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Canvas* own = canvas();
  if (!own || !own->isActiveAndEnabled()) return;
  // The unit this canvas draws in: itself when it sorts on its own, else the nearest one above.
  // Hitting in the whole unit's order keeps the draw index comparable with the unit's other raycasters.
  Canvas* unit = own;
  while (!unit->sortsOnItsOwn()) unit = Canvas::Of(unit->gameObject()->parent());
  auto units = SortedCanvasUnits();
  auto at = std::find(units.begin(), units.end(), unit);
  if (at == units.end()) return;
  CanvasCamera* camera = unit->eventCamera();
  if (unit->rootCanvas()->renderMode != RenderMode::ScreenSpaceOverlay && !camera) return;
  const Vector2 sp = eventData.position;
  const int rank = static_cast<int>(at - units.begin());
  const std::size_t first = results.size();
  auto test = [&](Graphic& g, int depth, std::vector<RaycastResult>& into) {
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
    r.depth = depth;
    r.unitRank = rank;
    into.push_back(std::move(r));
  };
  // The unit's graphics as its last draw walk saw them, each first tested against its screen box:
  // the exact test climbs every parent, and a large unit has thousands of graphics.
  static std::vector<HitCandidate> scratch;
  const std::vector<HitCandidate>& candidates = drawcache::HitCandidates(*unit, scratch);
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (MayHit(candidates[i], sp)) test(*candidates[i].graphic, static_cast<int>(i), results);
  if (!drawcache::Checking()) return;
  // The check mode: every graphic of a fresh walk, each tested exactly, hits the same.
  std::vector<RaycastResult> fresh;
  int depth = 0;
  WalkCanvasUnit(*unit, [&](Graphic& g, const DrawContext&) { test(g, depth++, fresh); });
  if (!SameHits(results, fresh, first)) {
    const std::string line = "Raycast from the kept candidates differs from a fresh walk: " + std::to_string(results.size() - first) +
                             " hits kept, " + std::to_string(fresh.size()) + " fresh";
    Log::Error(line);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
  }
}

}  // namespace engine
