#include "statemachine/editor/Transition.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/TriggerTile.h"
#include "statemachine/elements/Trigger.h"

void Transition::SetFrom(State* state) {
  if (State* old = from()) old->RemoveTransition(this);
  from_ = engine::Ref<State>(state);
  if (state) state->AddOutTransition(this);
}

void Transition::SetTo(State* state) {
  if (State* old = to()) old->RemoveTransition(this);
  to_ = engine::Ref<State>(state);
  if (state) state->AddInTransition(this);
}

std::vector<Trigger*> Transition::Triggers() const { return triggers_.Live(); }

bool Transition::AddTrigger(Trigger* trigger, int index) {
  if (!triggers_.Insert(trigger, index, kMaxTriggers)) return false;
  trigger->gameObject()->SetParent(gameObject(), false);
  return true;
}

void Transition::RemoveTrigger(Trigger* trigger) { triggers_.Remove(trigger); }

void Transition::OnDestroy() {
  // Both ends may already be going; their lists skip dead handles anyway.
  if (State* f = from()) f->RemoveTransition(this);
  if (State* t = to()) t->RemoveTransition(this);
}

Transition::Geometry Transition::Layout(engine::Vector3 from, float fromRadius, engine::Vector3 to, float toRadius, bool hasTarget,
                                        bool reversed) {
  Geometry g;
  const engine::Vector3 v{to.x - from.x, to.y - from.y, 0};
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  const engine::Vector3 unit = length > 0 ? engine::Vector3{v.x / length, v.y / length, 0} : engine::Vector3{1, 0, 0};
  const float rTo = hasTarget ? toRadius - 7 : 0;
  g.start = from + unit * (fromRadius - 7);
  g.length = std::max(0.0f, length - rTo - (fromRadius - 7));
  g.degrees = std::atan2(v.y, v.x) * 57.29578f;
  if (reversed) g.start = g.start + engine::Vector3{-unit.y * 28, unit.x * 28, 0};  // 28 units to the left
  return g;
}

engine::Vector3 Transition::TriggerPlace(int k, int n, bool orOperator, bool reversed, float* scale) {
  const float s = reversed && n > 1 && orOperator ? 0.7f : 1.0f;
  if (scale) *scale = s;
  // Centred on the arrow's middle, a finger's width apart: tiles stay large enough to tap and clear
  // of both states.
  const float offset = static_cast<float>(k) - static_cast<float>(n - 1) / 2;
  if (orOperator) return {0, kTileSpacing * s * offset, -2};
  return {kTileSpacing * offset, 0, -2};
}

bool Transition::Reversed() const {
  State* t = to();
  if (!t) return false;
  for (Transition* back : t->outs())
    if (back->to() == from()) return true;
  return false;
}

namespace {
float Radius(const State* s) {
  const auto* rect = s->gameObject()->rectTransform<engine::RectTransform>();
  return rect ? rect->rect().height / 2 : 80.0f;
}
}  // namespace

void Transition::Refresh() {
  State* f = from();
  if (!f) return;
  engine::GameObject* parent = gameObject()->parent();
  auto local = [parent](engine::Vector3 world) { return parent ? parent->transform().InverseTransformPoint(world) : world; };
  State* t = to();
  if (!t && !looseEnd) return;
  const engine::Vector3 end = t ? t->transform().position() : *looseEnd;
  const bool reversed = Reversed();
  const Geometry g = Layout(local(f->transform().position()), Radius(f), local(end), t ? Radius(t) : 0, t != nullptr, reversed);
  // Only a real change is written: every write dirties the layout and the drawing.
  auto* rect = gameObject()->rectTransform<engine::RectTransform>();
  if (rect) {
    if (rect->pivot() != engine::Vector2{0, 0.5f}) rect->SetPivot({0, 0.5f});
    const engine::Vector2 size{g.length, rect->sizeDelta().y > 0 ? rect->sizeDelta().y : 24};
    if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
  }
  if (transform().localPosition() != g.start) transform().SetLocalPosition(g.start);
  const engine::Quaternion turn = engine::Quaternion::Euler(0, 0, g.degrees);
  if (transform().localRotation() != turn) transform().SetLocalRotation(turn);
  const auto tiles = Triggers();
  const int n = static_cast<int>(tiles.size());
  for (int k = 0; k < n; ++k) {
    float s = 1;
    const engine::Vector3 p = TriggerPlace(k, n, orOperator, reversed, &s);
    if (const auto* held = tiles[k]->GetComponent<TriggerTile>(); held && held->dragging()) continue;
    const engine::Vector3 at{g.length / 2 + p.x, p.y, p.z};
    if (tiles[k]->transform().localPosition() != at) tiles[k]->transform().SetLocalPosition(at);
    if (tiles[k]->transform().localScale() != engine::Vector3{s, s, 1}) tiles[k]->transform().SetLocalScale({s, s, 1});
  }
}

void Transition::Update() { Refresh(); }
