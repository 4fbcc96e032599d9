#include "statemachine/editor/ProgramStep.h"

#include <limits>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "link/ZukiInterface.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StatePlugin.h"
#include "statemachine/editor/TileLooks.h"

namespace {

bool Alive(const engine::Component* c) { return c && !c->gameObject()->IsDestroying(); }

}  // namespace

void ProgramStep::SetGraphic(engine::Graphic* graphic) {
  graphic_ = engine::Ref<engine::Graphic>(graphic);
  if (graphic) graphic->SetEnabled(lit_);
}

State* ProgramStep::state() const { return GetComponent<State>(); }

void ProgramStep::Awake() {
  session_ = CodeSession::Of(this);
  if (CodeSession* session = session_.Get()) session->steps().Join(*this);
  announced_ = ZukiInterface::CurrentStateEvent.Subscribe([this](std::uint8_t s) { StateChanged(s); });
  RefreshStart(this);
}

void ProgramStep::OnDestroy() {
  announced_.Reset();
  CodeSession* session = session_.Get();
  if (!session) return;
  session->steps().Leave(*this);
  if (ProgramPointer::Find(session)) return;  // the marker is elsewhere and stays
  // The marker goes with this state (it is its child): the nearest remaining step gets a new one.
  ProgramStep* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  const engine::Vector3 here = transform().position();
  for (ProgramStep* step : session->steps().Live()) {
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
  if (!step || ProgramPointer::Find(step->session_.Get())) return;
  auto* marker = engine::GameObject::CreateWith<engine::RectTransform>("ProgramPointer", step->gameObject());
  auto* pointer = marker->AddComponent<ProgramPointer>();
  // In its screen's look; bare in headless use.
  if (const CodeTiles::Looks looks = CodeSession::LooksOf(marker); looks.marker) looks.marker(pointer);
  pointer->SetStartStep(step);
}

ProgramPointer* ProgramPointer::Find(CodeSession* session) {
  // Only a marker that shows: a hidden program (a challenge's reference) keeps its own, and the
  // program on the screen gets a new one.
  if (!session) return nullptr;
  return session->pointers().First([](const ProgramPointer& p) { return Alive(&p) && p.gameObject()->activeInHierarchy(); });
}

ProgramPointer* ProgramPointer::Find(const engine::GameObject* onScreen) { return Find(CodeSession::Of(onScreen)); }

void ProgramPointer::Awake() {
  session_ = CodeSession::Of(this);
  if (CodeSession* session = session_.Get()) session->pointers().Join(*this);
}

void ProgramPointer::OnDestroy() {
  if (CodeSession* session = session_.Get()) session->pointers().Leave(*this);
}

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
  CodeSession* session = session_.Get();
  if (!session) return;
  for (ProgramStep* step : session->steps().Live())
    if (step == current_.Get())
      step->Show();
    else
      step->Hide();
}
