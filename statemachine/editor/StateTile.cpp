/*
 * Moves a state between containers by drag and drop. The start of a drag unpins the state from the
 * container that lists it; the end either destroys it or pins it to the container under the
 * pointer. PlaceStates follows each pin and unpin, so a container lays itself out again after its
 * list changes. The dragging_ flag pairs the two handlers: a second start, or an end without a
 * start, does nothing.
 */
#include "statemachine/editor/StateTile.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/DeleteAreaCode.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/CodeSession.h"

void StateTile::OnBeginDrag(engine::PointerEventData&) {
  if (dragging_) return;
  dragging_ = true;
  CodeCanvas::SetCatchesHits(gameObject(), false);
  DeleteAreaCode::AnimateAll(this, true);
  State* state = GetComponent<State>();
  if (auto* c = gameObject()->GetComponentInParent<StateContainer>(true); c && c->GetComponent<State>() != state) {
    c->UnpinState(state);
    c->PlaceStates();
  } else if (engine::GameObject* parent = gameObject()->parent()) {
    // A loop is a State and a StateContainer on one object, so the search from itself finds its
    // own container; starting again at the parent finds the one that lists it.
    if (auto* outer = parent->GetComponentInParent<StateContainer>(true)) {
      outer->UnpinState(state);
      outer->PlaceStates();
    }
  }
}

void StateTile::OnEndDrag(engine::PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  // Reported before the branches below, so a deletion counts as a change just as a move does.
  CodeSession::Changed(this);
  CodeCanvas::SetCatchesHits(gameObject(), true);
  DeleteAreaCode::AnimateAll(this, false);
  State* state = GetComponent<State>();
  engine::GameObject* under = CodeCanvas::Under(e);
  if (CodeCanvas::InTrash(under)) {
    engine::Destroy(gameObject());
    return;
  }
  StateContainer* target = under ? under->GetComponentInParent<StateContainer>() : nullptr;
  // A loop never goes into a loop, and a drop outside every container falls back to the workspace's.
  if (!target || (state->Loop() && target->GetComponent<State>()) || target->gameObject() == gameObject()) target = CodeSession::StatesOf(this);
  if (!target) return;
  target->PinState(state);
  target->PlaceStates();
  if (dynamic_cast<LoopStateContainer*>(target)) {
    for (Transition* t : state->ins()) engine::Destroy(t->gameObject());
    for (Transition* t : state->outs()) engine::Destroy(t->gameObject());
    for (Transition* t : state->ins()) state->RemoveTransition(t);
    for (Transition* t : state->outs()) state->RemoveTransition(t);
  }
}
