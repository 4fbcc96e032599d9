/*
 * Steps the block runtime from the frame loop and defines how a component joins and leaves its
 * session's list.
 */
#include "blocks/elements/ScratchSession.h"

#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchMembership.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "blocks/elements/StatementComponents.h"
#include "engine/scene/FrameLoop.h"

void ScratchSession::Awake() {
  step_ = engine::FrameLoop::AddHook(engine::FramePhase::Tweens, [this] { interpreter_.Step(); });
}

template <class T>
void ScratchMembership<T>::Enter(T& self) {
  // Makes the second Enter, from Start, harmless for a component that joined in Awake.
  if (session_.Get()) return;
  ScratchSession* session = ScratchSession::Of(&self);
  if (!session) return;
  session->members<T>().Join(self);
  session_ = session->ref<ScratchSession>();
}

template <class T>
void ScratchMembership<T>::Exit(const T& self) {
  // Uses the session that was joined, since the component may sit elsewhere by now.
  if (ScratchSession* session = session_.Get()) session->members<T>().Leave(self);
  session_.Reset();
}

// The template's bodies are in this source file, so a new member type needs its own line here to
// link.
template class ScratchMembership<ScratchBlock>;
template class ScratchMembership<ScratchConnector>;
template class ScratchMembership<ScratchVariableConnector>;
template class ScratchMembership<ScratchFunctionDefinitionBlock>;
