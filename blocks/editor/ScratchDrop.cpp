/*
 * Moves a block with the pointer and decides on release whether it is deleted or plugged into the
 * workspace. The begin handler stores the offset between block and pointer, and each later move
 * adds it back, so it has to run first. Releasing over the bin destroys the whole block; elsewhere
 * Land places it and only this component goes. Land is static and uses no drag state.
 */
#include "blocks/editor/ScratchDrop.h"

#include <cmath>
#include <limits>

#include "blocks/elements/ScratchBin.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchConnector.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

// Without a canvas, or when the point has no place on its plane, screen pixels stand in as world
// units at depth 0.
engine::Vector3 World(const engine::GameObject& o, engine::Vector2 screen) {
  const auto* canvas = o.GetComponentInParent<engine::Canvas>();
  const auto* rect = canvas ? canvas->gameObject()->rectTransform<engine::RectTransform>() : nullptr;
  if (rect)
    if (auto p = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screen, nullptr)) return *p;
  return {screen.x, screen.y, 0};
}

// With no bin found this is false, so a release then lands the block.
bool OverPalette(const engine::PointerEventData& e) {
  const ScratchBin* bin = ScratchBin::Find();
  return bin && bin->Over(e);
}

// Distance in content units between two world points.
float ContentDistance(engine::GameObject* content, engine::Vector3 a, engine::Vector3 b) {
  // Measuring in the content's own space keeps the snap reach the same at each zoom: at scale 0.5,
  // 150 units span 75 world units.
  const engine::Vector3 la = content->transform().InverseTransformPoint(a), lb = content->transform().InverseTransformPoint(b);
  return std::hypot(la.x - lb.x, la.y - lb.y);
}

}  // namespace

void ScratchDrop::OnBeginDrag(engine::PointerEventData& e) {
  // A block at x 300 grabbed at 320 stores -20, so it doesn't jump to the pointer.
  grab_ = gameObject()->transform().position() - World(*gameObject(), e.position);
  // The carried block lets the pointer see through it, to the palette's bin or the workspace.
  auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
  group->SetBlocksRaycasts(false);
}

void ScratchDrop::Follow(engine::PointerEventData& e) {
  gameObject()->transform().SetPosition(World(*gameObject(), e.position) + grab_);
  if (const ScratchBin* bin = ScratchBin::Find()) bin->Show(OverPalette(e));
}

void ScratchDrop::OnDrag(engine::PointerEventData& e) { Follow(e); }

void ScratchDrop::OnEndDrag(engine::PointerEventData& e) {
  Follow(e);
  const bool bin = OverPalette(e);
  if (const ScratchBin* b = ScratchBin::Find()) b->Show(false);
  if (bin) {
    engine::Destroy(gameObject());
    return;
  }
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(true);
  Land(gameObject(), engine::Scene::FindWithTag("Content"));
  engine::Destroy(this);
}

bool ScratchDrop::Land(engine::GameObject* block, engine::GameObject* content) {
  if (!block || !content) return false;
  // Reparenting comes before the search, so a block that finds no connector still stays in the
  // content where it was let go.
  block->SetParent(content, true);
  const engine::Vector3 at = block->transform().position();
  float best = SnapDistance;
  if (auto* statement = block->GetComponent<ScratchBlock>()) {
    if (statement->startBlock) return false;  // nothing hangs a start block
    ScratchConnector* target = nullptr;
    for (ScratchConnector* c : content->GetComponentsInChildren<ScratchConnector>()) {
      // The block's own connectors are now under the content too, and it must not hang on itself.
      if (c->gameObject()->GetComponentInParent<ScratchBlock>() == statement) continue;
      if (c->next() && c->next()->gameObject()->IsChildOf(block)) continue;
      const float d = ContentDistance(content, at, c->gameObject()->transform().position());
      if (d <= best) best = d, target = c;
    }
    if (!target) return false;
    target->Connect(statement);
    return true;
  }
  if (auto* reporter = block->GetComponent<ScratchVariable>()) {
    ScratchVariableConnector* target = nullptr;
    for (ScratchVariableConnector* c : content->GetComponentsInChildren<ScratchVariableConnector>()) {
      // Types are bit sets: one shared bit is enough for a slot to fit.
      if (c->variable() || !(c->type & reporter->type) || c->gameObject()->IsChildOf(block)) continue;
      const float d = ContentDistance(content, at, c->gameObject()->transform().position());
      if (d <= best) best = d, target = c;
    }
    if (!target) return false;
    target->Connect(reporter);
    return true;
  }
  return false;
}
