/*
 * Answers what a drag asks of the canvas: its scale, and what lies at a point. The dock test
 * raycasts afresh through AnyHit, while the trash test only climbs from the object it is given.
 */
#include "statemachine/editor/CodeCanvas.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "statemachine/editor/DeleteAreaCode.h"

namespace CodeCanvas {

float Scale(const engine::GameObject* object) {
  const engine::Canvas* canvas = object ? object->GetComponentInParent<engine::Canvas>(true) : nullptr;
  // A nested canvas can carry a scale of its own, so the root's is taken.
  if (canvas) canvas = canvas->rootCanvas();
  const float s = canvas ? canvas->transform().lossyScale().x : 1.0f;
  // A zero or negative scale falls back to 1, so the result can be divided by.
  return s > 0 ? s : 1.0f;
}

engine::GameObject* Under(const engine::PointerEventData& e) { return e.pointerCurrentRaycast.object(); }

engine::Vector3 WorldPoint(const engine::PointerEventData& e) { return {e.position.x, e.position.y, 0}; }

bool InTrash(const engine::GameObject* object) { return object && object->GetComponentInParent<DeleteAreaCode>(true) != nullptr; }

bool AnyHit(engine::Vector2 screen, bool (*test)(const engine::GameObject*)) {
  engine::PointerEventData probe;
  probe.position = screen;
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::current().RaycastAll(probe, hits);
  for (const auto& h : hits)
    if (test(h.object())) return true;
  return false;
}

void SetCatchesHits(engine::GameObject* object, bool on) {
  auto* group = object->GetComponent<engine::CanvasGroup>();
  if (!group) group = object->AddComponent<engine::CanvasGroup>();
  group->SetBlocksRaycasts(on);
}

bool OverDock(engine::Vector2 screen) {
  return AnyHit(screen, [](const engine::GameObject* o) {
    // The tag sits on the dock's panels while a hit may land on a child, hence the climb.
    for (const engine::GameObject* p = o; p; p = p->parent())
      if (p->tag() == "Dock") return true;
    return false;
  });
}

}  // namespace CodeCanvas
