/*
 * Dragging moves the workspace content unless the eraser is on, and both drag handlers first
 * cancel glides so that a tween and the finger never move it at once.
 */
#include "statemachine/editor/WorkspacePan.h"

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/CodeSession.h"

void WorkspacePan::StopGlides() {
  engine::GameObject* c = content.Get();
  if (!c) return;
  engine::Tweens::Cancel(engine::TweenKey(c, engine::TweenProperty::Position));
  engine::Tweens::Cancel(engine::TweenKey(c, engine::TweenProperty::LocalPosition));
}

void WorkspacePan::OnBeginDrag(engine::PointerEventData&) {
  if (CodeSession::ToolOf(this) == CodeSession::Tool::Eraser) return;
  dragging_ = true;
  StopGlides();
}

void WorkspacePan::OnDrag(engine::PointerEventData& e) {
  engine::GameObject* c = content.Get();
  if (!c || CodeSession::ToolOf(this) == CodeSession::Tool::Eraser) return;
  // A glide started since the last move would carry the program away from under the finger.
  StopGlides();
  // Pointer movement is divided by the canvas scale to keep pace with the finger: 30 at scale 1.5
  // moves the content by 20.
  const float s = CodeCanvas::Scale(c);
  c->transform().SetLocalPosition(c->transform().localPosition() + engine::Vector3{e.delta.x / s, e.delta.y / s, 0});
}
