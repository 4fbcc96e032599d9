/*
 * Erases a program element through a press on its overlay, or through a pressed finger sliding
 * onto it, and ends erase mode on a background release.
 */
#include "statemachine/editor/Erasable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "statemachine/editor/CodeSession.h"

void Erasable::OnPointerDown(engine::PointerEventData&) {
  CodeSession::Changed(this);
  engine::GameObject* element = target.Get();
  if (!element) return;
  if (const auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true))
    gameObject()->SetParent(canvas->rootCanvas()->gameObject(), true);
  // An empty target tells OnPointerUp that the overlay now stands alone and must destroy itself.
  target = {};
  engine::Destroy(element);
}

void Erasable::OnPointerUp(engine::PointerEventData&) {
  CodeSession::Changed(this);
  if (!target.Get()) engine::Destroy(gameObject());
}

void Erasable::OnPointerEnter(engine::PointerEventData& e) {
  // Only a finger already pressed elsewhere that slides in.
  if (!e.rawPointerPress.Get() || !target.Get()) return;
  CodeSession::Changed(this);
  // The press belongs to another object, so this overlay needs no move and goes with its element.
  engine::Destroy(target.Get());
}

void EraserSurface::OnPointerUp(engine::PointerEventData&) {
  CodeSession* session = CodeSession::Of(this);
  if (session && session->tool() == CodeSession::Tool::Eraser) session->Choose(CodeSession::Tool::None);
}
