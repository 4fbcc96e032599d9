/*
 * Puts a single state into a new loop that takes its place on the workspace.
 */
#include "statemachine/editor/LoopCreator.h"

#include "engine/scene/GameObject.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/ProgramCompiler.h"
#include "statemachine/editor/State.h"

State* LoopCreator::Wrap(State* state) {
  // A loop, or a state already inside one, is refused, so this never nests loops.
  if (!state || state->Loop() || ProgramCompiler::LoopOf(state)) return nullptr;
  engine::GameObject* parent = state->gameObject()->parent();
  StateContainer* outer = parent ? parent->GetComponentInParent<StateContainer>(true) : nullptr;
  if (!outer) return nullptr;
  State* loopState = CodeTiles::MakeLoop(parent, {0, 0, 0}, kNewLoopCount);
  // The position is copied while the state still stands in its old place.
  loopState->transform().SetPosition(state->transform().position());
  auto* loop = loopState->GetComponent<LoopStateContainer>();
  // The state leaves its old container before the loop takes it.
  outer->UnpinState(state);
  loop->PinState(state);
  outer->PinState(loopState);
  loop->PlaceStates();
  if (CodeSession* session = CodeSession::Of(loopState)) {
    session->MarkChanged();
    session->Choose(CodeSession::Tool::None);  // one loop per tap
  }
  return loopState;
}
