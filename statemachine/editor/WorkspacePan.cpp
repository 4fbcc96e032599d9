#include "statemachine/editor/WorkspacePan.h"

#include "engine/scene/GameObject.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/CodeSession.h"

void WorkspacePan::OnDrag(engine::PointerEventData& e) {
  engine::GameObject* c = content.Get();
  if (!c || CodeSession::ToolOf(this) == CodeSession::Tool::Eraser) return;
  const float s = CodeCanvas::Scale(c);
  c->transform().SetLocalPosition(c->transform().localPosition() + engine::Vector3{e.delta.x / s, e.delta.y / s, 0});
}
