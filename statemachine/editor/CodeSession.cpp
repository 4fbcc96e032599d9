/*
 * Keeps the references to an open editor's workspace, content and states, and answers questions
 * about them from any object on the screen. The static lookups find the session through Of() and
 * fall back to empty looks, Tool::None or null where there is none.
 */
#include "statemachine/editor/CodeSession.h"

#include "engine/scene/GameObject.h"
#include "statemachine/editor/TileLooks.h"

CodeSession::CodeSession() = default;
CodeSession::~CodeSession() = default;

void CodeSession::ToolChosen() {
  if (const CodeTiles::Looks& l = looks(); l.tool) l.tool(*this);
}

void CodeSession::Bind(engine::Ref<WorkspaceCode> workspace, engine::Ref<StateContainer> states) {
  workspace_ = workspace;
  // An empty reference leaves the earlier container in place, so Bind and BindContent can come in
  // either order.
  if (states) states_ = states;
}

void CodeSession::BindContent(engine::GameObject* content, engine::Ref<StateContainer> states) {
  content_ = content ? content->ref() : engine::Ref<engine::GameObject>{};
  if (states) states_ = states;
}

StateContainer* CodeSession::states() const { return states_.Get(); }

// Returns a copy, because off every screen there is no stored value to refer to.
CodeTiles::Looks CodeSession::LooksOf(const engine::GameObject* o) {
  const CodeSession* s = Of(o);
  return s ? s->looks() : CodeTiles::Looks{};
}

CodeSession::Tool CodeSession::ToolOf(const engine::Component* c) {
  const CodeSession* s = Of(c);
  return s ? s->tool() : Tool::None;
}

StateContainer* CodeSession::StatesOf(const engine::Component* c) {
  const CodeSession* s = Of(c);
  return s ? s->states() : nullptr;
}

engine::GameObject* CodeSession::ContentOf(const engine::Component* c) { return ContentOf(c ? c->gameObject() : nullptr); }

engine::GameObject* CodeSession::ContentOf(const engine::GameObject* o) {
  const CodeSession* s = Of(o);
  return s ? s->content() : nullptr;
}

void CodeSession::Changed(const engine::Component* c) {
  if (CodeSession* s = Of(c)) s->MarkChanged();
}
