#include "statemachine/editor/ProgramStep.h"

#include <limits>
#include <vector>

#include "engine/core/StaticState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "link/ZukiInterface.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StatePlugin.h"

namespace {

bool Alive(const engine::Component* c) { return c && !c->gameObject()->IsDestroying(); }

// The markers and the steps in the order they were made, so that neither a new state nor a state
// that goes scans the screen (which made loading and clearing a large program quadratic); handles
// of objects gone without a destroy hook read as null.
std::vector<engine::Ref<ProgramPointer>> pointers;
std::vector<engine::Ref<ProgramStep>> steps;
const engine::StaticState::Registrar kReset("code.program_steps", [] {
  pointers.clear();
  steps.clear();
});

template <class T>
void Forget(std::vector<engine::Ref<T>>& list, const T* gone) {
  std::erase_if(list, [gone](const engine::Ref<T>& r) { return !r.Get() || r.Get() == gone; });
}

}  // namespace

void ProgramStep::SetGraphic(engine::Graphic* graphic) {
  graphic_ = engine::Ref<engine::Graphic>(graphic);
  if (graphic) graphic->SetEnabled(lit_);
}

State* ProgramStep::state() const { return GetComponent<State>(); }

void ProgramStep::Awake() {
  steps.push_back(ref<ProgramStep>());
  announced_ = ZukiInterface::CurrentStateEvent.Subscribe([this](std::uint8_t s) { StateChanged(s); });
  RefreshStart(this);
}

void ProgramStep::OnDestroy() {
  Forget(steps, this);
  announced_.Reset();
  if (ProgramPointer::Find()) return;  // the marker is elsewhere and stays
  // The marker goes with this state (it is its child): the nearest remaining step gets a new one.
  ProgramStep* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  const engine::Vector3 here = transform().position();
  for (const engine::Ref<ProgramStep>& r : steps) {
    ProgramStep* step = r.Get();
    if (!Alive(step) || !step->gameObject()->activeInHierarchy()) continue;
    const engine::Vector3 d = step->transform().position() - here;
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < best) {
      best = distance;
      nearest = step;
    }
  }
  RefreshStart(nearest);  // the old marker is going with this state, so a new one is made
}

void ProgramStep::Show() {
  lit_ = true;
  if (auto* g = graphic_.Get()) g->SetEnabled(true);
}

void ProgramStep::Hide() {
  lit_ = false;
  if (auto* g = graphic_.Get()) g->SetEnabled(false);
}

void ProgramStep::StateChanged(int s) {
  const StatePlugin* plugin = GetComponent<StatePlugin>();
  if (plugin && plugin->Id() == s)
    Show();
  else
    Hide();
}

void ProgramStep::RefreshStart(ProgramStep* step) {
  if (!step || ProgramPointer::Find()) return;
  auto* marker = engine::GameObject::CreateWith<engine::RectTransform>("ProgramPointer", step->gameObject());
  auto* pointer = marker->AddComponent<ProgramPointer>();
  CodeTiles::DressMarker(pointer);
  pointer->SetStartStep(step);
}

ProgramPointer* ProgramPointer::Find() {
  // Only a marker that shows: a hidden program (a challenge's reference) keeps its own, and the
  // program on the screen gets a new one.
  for (const engine::Ref<ProgramPointer>& r : pointers)
    if (ProgramPointer* p = r.Get(); Alive(p) && p->gameObject()->activeInHierarchy()) return p;
  return nullptr;
}

void ProgramPointer::Awake() { pointers.push_back(ref<ProgramPointer>()); }

void ProgramPointer::OnDestroy() { Forget(pointers, this); }

void ProgramPointer::SetStartStep(ProgramStep* step) {
  current_ = engine::Ref<ProgramStep>(step);
  if (step) {
    gameObject()->SetParent(step->gameObject(), false);
    gameObject()->SetAsLastSibling();  // over the state's own pictures
    transform().SetLocalPosition({0, 0, 0});
  }
  Reset();
}

void ProgramPointer::Reset() {
  for (ProgramStep* step : engine::Scene::FindObjectsOfType<ProgramStep>(true))
    if (step == current_.Get())
      step->Show();
    else
      step->Hide();
}
