#include "statemachine/editor/StartMarkerDrag.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/CodeSession.h"

namespace {
// Every marker alive (main thread).
std::vector<StartMarkerDrag*>& Markers() {
  static std::vector<StartMarkerDrag*> all;
  return all;
}
}  // namespace

StartMarkerDrag::StartMarkerDrag() { Markers().push_back(this); }

StartMarkerDrag::~StartMarkerDrag() { std::erase(Markers(), this); }

StartMarkerDrag* StartMarkerDrag::On(const engine::GameObject* state) {
  if (!state) return nullptr;
  for (StartMarkerDrag* m : Markers())
    if (m->gameObject() && m->gameObject()->activeInHierarchy() && m->gameObject()->IsChildOf(state)) return m;
  return nullptr;
}

void StartMarkerDrag::OnBeginDrag(engine::PointerEventData&) {
  if (dragging_) return;
  dragging_ = true;
  CodeCanvas::SetCatchesHits(gameObject(), false);
  if (engine::GameObject* content = engine::Scene::FindWithTag("Content")) gameObject()->SetParent(content, true);
}

void StartMarkerDrag::OnEndDrag(engine::PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  CodeCanvas::SetCatchesHits(gameObject(), true);
  auto* marker = GetComponent<ProgramPointer>();
  if (!marker) return;
  engine::GameObject* under = CodeCanvas::Under(e);
  ProgramStep* step = under ? under->GetComponentInParent<ProgramStep>() : nullptr;
  if (step && step != marker->current()) CodeSession::Changed(this);
  marker->SetStartStep(step ? step : marker->current());  // elsewhere: back to its state
}
