/*
 * Turns pointer events on a state's tool surfaces into arrows and loops, and switches those
 * surfaces to match the session's tool. An arrow stroke runs through the session's connect object:
 * the press begins it, each drag reports the state under the pointer, and the release ends it.
 * Between these steps the surface keeps no state of its own; it looks the session up again for
 * each event.
 */
#include "statemachine/editor/StateTools.h"

#include "engine/scene/GameObject.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/DeleteAreaCode.h"
#include "statemachine/editor/Erasable.h"
#include "statemachine/editor/LoopCreator.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/TransitionCreator.h"

State* ToolSurfaces::StateUnder(const engine::PointerEventData& e) {
  // Null over empty canvas, so callers pass on "no state" as a normal case.
  engine::GameObject* under = CodeCanvas::Under(e);
  return under ? under->GetComponentInParent<State>() : nullptr;
}

void ConnectSurface::OnPointerDown(engine::PointerEventData& e) {
  StateContainer* workspace = CodeSession::StatesOf(this);
  State* state = gameObject()->GetComponentInParent<State>();
  CodeSession* session = CodeSession::Of(this);
  if (!workspace || !state || !session) return;
  session->connect().Begin(state, *workspace);
  // Sets the loose end at once, so the arrow points at the finger before the first drag event
  // comes.
  Follow(e);
}

void ConnectSurface::Follow(engine::PointerEventData& e) {
  CodeSession* session = CodeSession::Of(this);
  // Begin may have left no arrow, or the stroke may have ended; then there is nothing to move.
  if (Transition* arrow = session ? session->connect().transition() : nullptr) {
    arrow->looseEnd = CodeCanvas::WorldPoint(e);
    arrow->Refresh();
  }
}

void ConnectSurface::OnDrag(engine::PointerEventData& e) {
  // Reach runs first, so Follow refreshes whichever arrow the session holds after it.
  if (CodeSession* session = CodeSession::Of(this)) session->connect().Reach(ToolSurfaces::StateUnder(e));
  Follow(e);
}

void ConnectSurface::OnPointerUp(engine::PointerEventData& e) {
  if (CodeSession* session = CodeSession::Of(this)) session->connect().Release(ToolSurfaces::StateUnder(e));
}

void LoopSurface::OnPointerDown(engine::PointerEventData&) {
  LoopCreator::Wrap(gameObject()->GetComponentInParent<State>());
}

namespace {
// A surface that is shown lies over its element's tiles, so a tap reaches the tool, not a tile.
void Show(engine::GameObject* surface, bool on) {
  if (on) surface->SetAsLastSibling();
  surface->SetActive(on);
}
}  // namespace

void ToolSurfaces::Apply(const CodeSession& session) {
  using Tool = CodeSession::Tool;
  const engine::GameObject* root = session.gameObject();
  const Tool tool = session.tool();
  // Without the inactive ones, a surface hidden by one choice of tool could not be found and shown
  // by a later one.
  for (ConnectSurface* s : root->GetComponentsInChildren<ConnectSurface>(true)) Show(s->gameObject(), tool == Tool::Connect);
  for (LoopSurface* s : root->GetComponentsInChildren<LoopSurface>(true)) Show(s->gameObject(), tool == Tool::Loop);
  for (Erasable* s : root->GetComponentsInChildren<Erasable>(true))
    if (s->target.Get()) Show(s->gameObject(), tool == Tool::Eraser);
  // These are switched as components; their objects stay active, unlike the surfaces above.
  for (EraserSurface* s : root->GetComponentsInChildren<EraserSurface>(true)) s->SetEnabled(tool == Tool::Eraser);
  DeleteAreaCode::AnimateAll(&session, tool == Tool::Eraser);  // the bin stays open while erasing
}
