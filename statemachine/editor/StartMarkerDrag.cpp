/*
 * Carries the start marker between states. Beginning a drag lifts it out of its state into the
 * screen's content, so On no longer finds it under that state; ending the drag hands the marker's
 * ProgramPointer a step, new or old, to settle on.
 */
#include "statemachine/editor/StartMarkerDrag.h"

#include "engine/scene/GameObject.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/CodeSession.h"

void StartMarkerDrag::Awake() {
  session_ = CodeSession::Of(this);
  if (CodeSession* session = session_.Get()) session->markerDrags().Join(*this);
}

void StartMarkerDrag::OnDestroy() {
  // Goes through the reference kept since Awake: a session already gone reads as null and there is
  // no list to leave.
  if (CodeSession* session = session_.Get()) session->markerDrags().Leave(*this);
}

StartMarkerDrag* StartMarkerDrag::On(const engine::GameObject* state) {
  CodeSession* session = CodeSession::Of(state);
  if (!session) return nullptr;
  return session->markerDrags().First([state](const StartMarkerDrag& m) { return m.gameObject()->activeInHierarchy() && m.gameObject()->IsChildOf(state); });
}

void StartMarkerDrag::OnBeginDrag(engine::PointerEventData&) {
  if (dragging_) return;
  dragging_ = true;
  CodeCanvas::SetCatchesHits(gameObject(), false);
  if (engine::GameObject* content = CodeSession::ContentOf(this)) gameObject()->SetParent(content, true);
}

void StartMarkerDrag::OnEndDrag(engine::PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  CodeCanvas::SetCatchesHits(gameObject(), true);
  auto* marker = GetComponent<ProgramPointer>();
  if (!marker) return;
  engine::GameObject* under = CodeCanvas::Under(e);
  ProgramStep* step = under ? under->GetComponentInParent<ProgramStep>() : nullptr;
  // Compared before SetStartStep replaces the current step: a drop on the marker's own state must
  // not mark the program changed, yet still has to put the marker back.
  if (step && step != marker->current()) CodeSession::Changed(this);
  marker->SetStartStep(step ? step : marker->current());  // elsewhere: back to its state
}
