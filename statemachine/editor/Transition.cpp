#include "statemachine/editor/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneChanges.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/StartMarkerDrag.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/TriggerTile.h"
#include "statemachine/elements/Trigger.h"

void Transition::SetFrom(State* state) {
  ++linksRevision_;
  if (State* old = from()) old->RemoveTransition(this);
  from_ = engine::Ref<State>(state);
  if (state) state->AddOutTransition(this);
}

void Transition::SetTo(State* state) {
  ++linksRevision_;
  if (State* old = to()) old->RemoveTransition(this);
  to_ = engine::Ref<State>(state);
  if (state) state->AddInTransition(this);
}

std::vector<Trigger*> Transition::Triggers() const { return triggers_.Live(); }

bool Transition::AddTrigger(Trigger* trigger, int index) {
  if (!triggers_.Insert(trigger, index, kMaxTriggers)) return false;
  ++linksRevision_;
  trigger->gameObject()->SetParent(gameObject(), false);
  return true;
}

void Transition::RemoveTrigger(Trigger* trigger) {
  triggers_.Remove(trigger);
  ++linksRevision_;
}

void Transition::OnDestroy() {
  ++linksRevision_;
  // Both ends may already be going; their lists skip dead handles anyway.
  if (State* f = from()) f->RemoveTransition(this);
  if (State* t = to()) t->RemoveTransition(this);
}

Transition::Geometry Transition::Layout(engine::Vector3 from, float fromRadius, engine::Vector3 to, float toRadius, bool hasTarget,
                                        bool reversed, float side) {
  Geometry g;
  const engine::Vector3 v{to.x - from.x, to.y - from.y, 0};
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  const engine::Vector3 unit = length > 0 ? engine::Vector3{v.x / length, v.y / length, 0} : engine::Vector3{1, 0, 0};
  const float rTo = hasTarget ? toRadius - 7 : 0;
  g.start = from + unit * (fromRadius - 7);
  g.length = std::max(0.0f, length - rTo - (fromRadius - 7));
  g.degrees = std::atan2(v.y, v.x) * 57.29578f;
  if (reversed) g.start = g.start + engine::Vector3{-unit.y * side, unit.x * side, 0};  // to the left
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
// The start marker's flag stands on its state's rim, drawn over the arrows: an arrow that would
// end under it stops short of it, so that its head shows. How much shorter, in the arrow's units.
template <class ToLocal>
float PastFlag(const State& target, const Transition::Geometry& g, const ToLocal& local) {
  const StartMarkerDrag* marker = StartMarkerDrag::On(target.gameObject());
  const engine::GameObject* flag = marker ? marker->gameObject()->FindDeep("Flag") : nullptr;
  const auto* rect = flag ? flag->rectTransform<engine::RectTransform>() : nullptr;
  if (!rect || !(g.length > 0)) return 0;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const engine::Vector3& c : rect->GetWorldCorners()) {
    const engine::Vector3 p = local(c);
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const float a = g.degrees / 57.29578f;
  const engine::Vector3 unit{std::cos(a), std::sin(a), 0};
  // Walk back from the end until the head's tip is clear of the flag (a small gap beyond it).
  constexpr float kStep = 4, kGap = 6;
  float back = 0;
  for (; back < g.length; back += kStep) {
    const engine::Vector3 tip = g.start + unit * (g.length - back);
    const bool under = tip.x > x0 - kGap && tip.x < x1 + kGap && tip.y > y0 - kGap && tip.y < y1 + kGap;
    if (!under) break;
  }
  // Two states this close keep their arrow whole: better under the flag than gone.
  constexpr float kShortest = 60;
  return g.length - back < kShortest ? 0 : back;
}

// A loop is a wide rounded box, not a circle: its arrows end at its edge along their way, so that
// the trigger tiles on an arrow into it stay outside it.
float Reach(const State* s, bool loop, engine::Vector3 way) {
  const auto* rect = s->gameObject()->rectTransform<engine::RectTransform>();
  if (!rect || !loop) return Radius(s);
  const float length = std::sqrt(way.x * way.x + way.y * way.y);
  if (!(length > 0)) return Radius(s);
  const float cx = std::fabs(way.x) / length, cy = std::fabs(way.y) / length;
  const float w = rect->rect().width / 2, h = rect->rect().height / 2;
  return std::min(cx > 1e-4f ? w / cx : 1e9f, cy > 1e-4f ? h / cy : 1e9f);
}

// Where an arrow's end is drawn: a state wrapped in a loop keeps its arrows, which count as the
// loop's, so they are drawn to the outermost loop around it that does not hold the other end too.
// Drawn to the member inside, the head would lie under the loop's box.
State* DrawnEnd(State* state, const State* other) {
  State* drawn = state;
  engine::GameObject* otherObject = other ? other->gameObject() : nullptr;
  for (engine::GameObject* p = state->gameObject()->parent(); p; p = p->parent()) {
    if (!p->GetComponent<LoopStateContainer>()) continue;
    if (otherObject && otherObject->IsChildOf(p)) break;
    if (auto* loop = p->GetComponent<State>()) drawn = loop;
  }
  return drawn;
}
}  // namespace

bool Transition::EndShape::Loop(State* s) {
  if (state.Get() != s) {
    state = engine::Ref<State>(s);
    loop = s->GetComponent<LoopStateContainer>() != nullptr;
  }
  return loop;
}

Transition::Seen Transition::Now() const {
  return {engine::SceneChanges::Revision(), engine::Scene::ShapeRevision(), linksRevision_, orOperator, looseEnd, true};
}

void Transition::Refresh() {
  // Taken before its own writes, so that the frame after them checks once more that all is still.
  seen_ = Now();
  State* f = from();
  if (!f) return;
  engine::GameObject* parent = gameObject()->parent();
  auto local = [parent](engine::Vector3 world) { return parent ? parent->transform().InverseTransformPoint(world) : world; };
  State* t = to();
  if (!t && !looseEnd) return;
  f = DrawnEnd(f, t);
  if (t) t = DrawnEnd(t, from());
  const engine::Vector3 end = t ? t->transform().position() : *looseEnd;
  const bool reversed = Reversed();
  const engine::Vector3 from = local(f->transform().position()), to = local(end);
  const engine::Vector3 way{to.x - from.x, to.y - from.y, 0};
  Geometry g = Layout(from, Reach(f, fromShape_.Loop(f), way), to, t ? Reach(t, toShape_.Loop(t), way) : 0, t != nullptr, reversed, reverseSide);
  if (t) g.length = std::max(0.0f, g.length - PastFlag(*t, g, local));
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

void Transition::Update() {
  // At rest (fifty states, as many arrows) nothing an arrow follows moves: no work.
  if (seen_ != Now()) Refresh();
}
