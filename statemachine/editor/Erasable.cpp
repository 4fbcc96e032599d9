#include "statemachine/editor/Erasable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "statemachine/editor/CodeTools.h"
#include "statemachine/editor/StateTools.h"
#include "statemachine/editor/WorkspaceCode.h"

void Erasable::OnPointerDown(engine::PointerEventData&) {
  WorkspaceCode::projectChanged = true;
  engine::GameObject* element = target.Get();
  if (!element) return;
  if (const auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true))
    gameObject()->SetParent(canvas->rootCanvas()->gameObject(), true);
  target = {};
  engine::Destroy(element);
}

void Erasable::OnPointerUp(engine::PointerEventData&) {
  WorkspaceCode::projectChanged = true;
  if (!target.Get()) engine::Destroy(gameObject());
}

void Erasable::OnPointerEnter(engine::PointerEventData& e) {
  // Only a finger already pressed elsewhere that slides in.
  if (!e.rawPointerPress.Get() || !target.Get()) return;
  WorkspaceCode::projectChanged = true;
  engine::Destroy(target.Get());
}

void EraserSurface::OnPointerUp(engine::PointerEventData&) {
  if (!EraserTool::eraseMode) return;
  CodeTools::Choose(CodeTools::Tool::None);
}
