/*
 * Makes one tile up front and moves that same tile from arrow to arrow during the drag, so the
 * release only has to keep it or destroy it. Drag and release both ask Nearest, so the tile stays
 * where the last preview would put it. The creator destroys itself on release whatever the
 * outcome.
 */
#include "statemachine/editor/TriggerCreator.h"

#include <limits>

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/TriggerTile.h"
#include "ui/UiMotion.h"

void TriggerCreator::Start() {
  if (!trigger) return;
  engine::GameObject* made = engine::Instantiate(trigger, gameObject()->parent());
  if (!made) return;
  tile_ = made->GetComponent<TriggerTile>();
  made->SetActive(false);
}

Transition* TriggerCreator::Nearest(engine::Vector3 p) const {
  const CodeSession* session = CodeSession::Of(this);
  std::vector<Transition*> arrows = session ? session->arrows() : std::vector<Transition*>{};
  TriggerTile* tile = tile_.Get();
  if (!ignoreRules && tile) {
    // The arrows' own rules first, then the creator's shorter reach.
    Transition* a = tile->FindNearestTransition(p, arrows);
    // The tile's own search reaches 200 units and this check cuts it to 50: an arrow 120 away is
    // found by the tile but gives null here.
    return a && TriggerTile::DistanceTo(a, p) < kSnapDistance ? a : nullptr;
  }
  Transition* best = nullptr;
  // Starting at infinity makes an empty arrow list fail the final test and return null. Of two
  // arrows equally far, the earlier one stays.
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Transition* a : arrows)
    if (const float d = TriggerTile::DistanceTo(a, p); d < bestDistance) best = a, bestDistance = d;
  return bestDistance < kSnapDistance ? best : nullptr;
}

void TriggerCreator::AnimateShadow(bool show) {
  const float v = show ? 1.0f : 0.0f;
  if (engine::GameObject* s = shadow.Get()) engine::Tweens::Scale(s, {v, v, v}, UiMotion::Def(0.2, engine::Ease::QuadInOut, this));
}

void TriggerCreator::OnPointerDown(engine::PointerEventData&) { AnimateShadow(true); }

void TriggerCreator::OnDrag(engine::PointerEventData& e) {
  TriggerTile* tile = tile_.Get();
  if (!tile) return;
  Transition* a = Nearest(CodeCanvas::WorldPoint(e));
  // Out of reach the tile is only hidden and stays in the last arrow's list; if it is destroyed on
  // release, its OnDestroy takes it off.
  tile->gameObject()->SetActive(a != nullptr);
  if (a) tile->SetTransition(a);
}

void TriggerCreator::OnPointerUp(engine::PointerEventData& e) {
  AnimateShadow(false);
  TriggerTile* tile = tile_.Get();
  Transition* a = tile ? Nearest(CodeCanvas::WorldPoint(e)) : nullptr;
  if (a) {
    // A press released without a drag arrives here with the tile still hidden and on no arrow, so
    // both are settled again.
    tile->gameObject()->SetActive(true);
    tile->SetTransition(a);
    a->Refresh();
  } else if (tile) {
    engine::Destroy(tile->gameObject());
  }
  engine::Destroy(gameObject());
}

void TriggerCreator::OnDestroy() { engine::Tweens::Cancel(engine::TweenKey(this)); }
