#include "statemachine/editor/StateTools.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/CodeTools.h"
#include "statemachine/editor/DeleteAreaCode.h"
#include "statemachine/editor/Erasable.h"
#include "statemachine/editor/LoopCreator.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/TransitionCreator.h"

State* ToolSurfaces::StateUnder(const engine::PointerEventData& e) {
  engine::GameObject* under = CodeCanvas::Under(e);
  return under ? under->GetComponentInParent<State>() : nullptr;
}

void ConnectSurface::OnPointerDown(engine::PointerEventData& e) {
  StateContainer* workspace = StateContainer::Workspace();
  State* state = gameObject()->GetComponentInParent<State>();
  if (!workspace || !state) return;
  TransitionCreator::Begin(state, *workspace);
  Follow(e);
}

void ConnectSurface::Follow(engine::PointerEventData& e) {
  if (Transition* arrow = TransitionCreator::transition()) {
    arrow->looseEnd = CodeCanvas::WorldPoint(e);
    arrow->Refresh();
  }
}

void ConnectSurface::OnDrag(engine::PointerEventData& e) {
  TransitionCreator::Reach(ToolSurfaces::StateUnder(e));
  Follow(e);
}

void ConnectSurface::OnPointerUp(engine::PointerEventData& e) { TransitionCreator::Release(ToolSurfaces::StateUnder(e)); }

void LoopSurface::OnPointerDown(engine::PointerEventData&) {
  if (LoopCreator::Wrap(gameObject()->GetComponentInParent<State>())) ToolSurfaces::Apply();
}

namespace {
// A surface that is shown lies over its element's tiles, so a tap reaches the tool, not a tile.
void Show(engine::GameObject* surface, bool on) {
  if (on) surface->SetAsLastSibling();
  surface->SetActive(on);
}
}  // namespace

void ToolSurfaces::Apply() {
  for (ConnectSurface* s : engine::Scene::FindObjectsOfType<ConnectSurface>(true)) Show(s->gameObject(), TransitionCreator::createMode);
  for (LoopSurface* s : engine::Scene::FindObjectsOfType<LoopSurface>(true)) Show(s->gameObject(), LoopCreator::createMode);
  for (Erasable* s : engine::Scene::FindObjectsOfType<Erasable>(true))
    if (s->target.Get()) Show(s->gameObject(), EraserTool::eraseMode);
  for (EraserSurface* s : engine::Scene::FindObjectsOfType<EraserSurface>(true)) s->SetEnabled(EraserTool::eraseMode);
  DeleteAreaCode::AnimateAll(EraserTool::eraseMode);  // the bin stays open while erasing
}
