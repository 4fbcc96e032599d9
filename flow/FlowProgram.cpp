#include "flow/FlowProgram.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"

namespace flow {

using engine::Vector2;

namespace {

// Physics values of the layout (canvas units):
// - 60 steps a second, the frame rate the screen asks for, 8 velocity and 3 position passes.
// - Bodies are circles that never turn (the circle world), so rim points and icons keep their
//   places; no gravity, no friction, no bounce: packed nodes slide round each other.
// - A node weighs 1 and a state 4: the −300 spring then swings a node at about 2.8 Hz, and the
//   (350 − m) × 500 push moves a state at most 44000 units/s² before damping.
// - Linear damping 30 on nodes (just under critical for the spring, 2 × sqrt(300) ≈ 35) and 10 on
//   states: nodes dropped on top of each other spring apart without ringing, and a program of 30
//   full states at random places comes to rest within 2 s of simulated time.
// - Filter: rings touch rings (states keep apart), nodes touch nodes and poles; a ring never
//   touches a node, so a state never pushes its own nodes out (and the pair is never a contact).
constexpr engine::CircleWorldDef kWorld{.fixedStepSeconds = 1.0 / 60, .velocityIterations = 8, .positionIterations = 3};
constexpr float kNodeMass = 1, kNodeDamping = 30;
constexpr float kStateMass = 4, kStateDamping = 10;
// The marker has no collider (it pushes nothing); weight 1 and damping 25, under the critical 28
// of its −200 pull, bring it onto its state's centre in about half a second without overshoot
// worth seeing.
constexpr float kPointerMass = 1, kPointerDamping = 25;
constexpr std::uint16_t kRing = 0x1, kNode = 0x2, kPole = 0x4;
// Rest: a second in which no state, node or marker strayed 3 units from where it was. The springs
// act on every node each step, so no body is ever still by itself, and packed nodes
// keep a jitter of a unit or two (drawn through the jitter filter), so speed alone never settles.
constexpr float kRestDrift = 3;
constexpr int kRestSteps = 60;

template <class T>
T* WithSerial(const std::vector<std::unique_ptr<T>>& elements, std::uint64_t serial) {
  for (const auto& e : elements)
    if (e->serial == serial) return e.get();
  return nullptr;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Vector2 Safe(Vector2 v) { return Finite(v) ? v : Vector2{}; }

}  // namespace

Vector2 FlowAction::Local() const { return state ? position - state->position : Vector2{}; }

float FlowState::Duration() const {
  float longest = 0;
  for (const auto& n : actions) {
    if (!Info(n->data->kind).runs) continue;
    const float t = n->data->GetTime();
    if (t < 0) return -1;
    longest = std::max(longest, t);
  }
  return longest;
}

bool FlowState::HitTest(Vector2 p) const {
  return Circle{position + body.centre, body.radius + FlowProgram::kColliderMargin}.Contains(p, 0);
}

FlowProgram::FlowProgram(std::uint64_t after) : world_(std::make_unique<engine::CircleWorld>(kWorld)), revision_(after + 1) {}

void FlowProgram::Wake() {
  resting_ = false;
  calmSteps_ = 0;
  ++revision_;
}

FlowProgram::~FlowProgram() {
  pointer_.reset();
  arrows_.clear();
  states_.clear();
}

FlowState* FlowProgram::StartState() const {
  for (const auto& s : states_)
    if (s->start) return s.get();
  return nullptr;
}

FlowState* FlowProgram::StateWithId(int id) const {
  for (const auto& s : states_)
    if (s->id == id) return s.get();
  return nullptr;
}

FlowState* FlowProgram::StateWithSerial(std::uint64_t serial) const { return WithSerial(states_, serial); }

FlowTransition* FlowProgram::ArrowWithSerial(std::uint64_t serial) const { return WithSerial(arrows_, serial); }

FlowAction* FlowProgram::NodeWithSerial(std::uint64_t serial) const {
  for (const auto& s : states_)
    if (FlowAction* n = WithSerial(s->actions, serial)) return n;
  return nullptr;
}

int FlowProgram::FreeId() const {
  for (int k = 1;; ++k)
    if (!StateWithId(k)) return k;
}

FlowState* FlowProgram::AddState(Vector2 position, bool start) {
  position = Safe(position);
  auto s = std::make_unique<FlowState>();
  s->serial = ++serial_;
  s->id = FreeId();
  s->start = start;
  s->position = position;
  s->rigidbody = world_->CreateBody({.position = position, .linearDamping = kStateDamping, .mass = kStateMass, .simulated = false});
  s->ring = world_->AddCircle(s->rigidbody, {.radius = s->body.radius + kColliderMargin, .filter = {.category = kRing, .mask = kRing}});
  s->pole = world_->AddCircle(s->rigidbody, {.radius = 1, .enabled = false, .filter = {.category = kPole, .mask = kNode}});
  states_.push_back(std::move(s));
  Wake();
  return states_.back().get();
}

void FlowProgram::RemoveState(FlowState* state) {
  if (!state) return;
  if (pointer_ && pointer_->state == state) PointerLeaves(state);
  std::erase_if(arrows_, [state](const auto& a) { return a->from == state || a->to == state; });
  for (auto& n : state->actions) world_->DestroyBody(n->body);
  world_->DestroyBody(state->rigidbody);
  std::erase_if(states_, [state](const auto& s) { return s.get() == state; });
  Wake();
}

bool FlowProgram::Accepts(const FlowState& state, const FlowActionData& action) {
  if (state.ActionsCount() >= kMaxActions) return false;
  for (const auto& n : state.actions)
    if (n->data->kind == action.kind && n->data->index == action.index) return false;
  return true;
}

FlowAction* FlowProgram::AddAction(FlowState* state, std::shared_ptr<FlowActionData> data, Vector2 position) {
  if (!state || !data || !Accepts(*state, *data)) return nullptr;
  // A node starts near its state (a crafted file may place it anywhere): far offsets would make
  // spring forces beyond what the physics can take.
  const Vector2 offset = Safe(position) - state->position;
  position = state->position + Vector2{std::clamp(offset.x, -kMaxOffset, kMaxOffset), std::clamp(offset.y, -kMaxOffset, kMaxOffset)};
  auto n = std::make_unique<FlowAction>();
  n->serial = ++serial_;
  n->data = std::move(data);
  n->state = state;
  n->position = position;
  n->shown = position - state->position;
  n->body = world_->CreateBody({.position = position, .linearDamping = kNodeDamping, .mass = kNodeMass});
  n->collider = world_->AddCircle(n->body, {.radius = kNodeSize / 2, .filter = {.category = kNode, .mask = kNode | kPole}});
  state->actions.push_back(std::move(n));
  RefreshPole(*state);
  ApplySimulated(*state);
  Wake();
  return state->actions.back().get();
}

std::shared_ptr<FlowActionData> FlowProgram::RemoveAction(FlowAction* node, bool kill) {
  if (!node || !node->state) return nullptr;
  FlowState* state = node->state;
  std::shared_ptr<FlowActionData> data = node->data;
  world_->DestroyBody(node->body);
  std::erase_if(state->actions, [node](const auto& n) { return n.get() == node; });
  RefreshPole(*state);
  ApplySimulated(*state);
  Wake();
  if (state->actions.empty()) {
    if (pointer_ && pointer_->state == state) PointerLeaves(state);
    if (kill) RemoveState(state);
  }
  return data;
}

FlowState* FlowProgram::DropCandidate(Vector2 position, const FlowAction* except, float size) const {
  const FlowAction* nearest = nullptr;
  float best = 0;
  for (const auto& s : states_)
    for (const auto& n : s->actions) {
      if (n.get() == except) continue;
      const float d = Vector2::Distance(n->position, position);
      if (!nearest || d < best) nearest = n.get(), best = d;
    }
  if (nearest && 2 * best < size + kNodeSize) return nearest->state;
  // Inside a state's circle, away from its nodes (the empty start state a new program opens with
  // has no node to drop onto): that state.
  return StateAt(position);
}

FlowState* FlowProgram::StateAt(Vector2 position) const {
  for (auto it = states_.rbegin(); it != states_.rend(); ++it)
    if ((*it)->HitTest(position)) return it->get();
  return nullptr;
}

bool FlowProgram::CanConnect(const FlowState* from, const FlowState* to) const {
  if (!from || !to || from == to || to->start) return false;
  for (const auto& a : arrows_)
    if (a->from == from && a->to == to) return false;
  return true;
}

FlowTransition* FlowProgram::Connect(FlowState* from, FlowState* to) { return CanConnect(from, to) ? AddArrow(from, to) : nullptr; }

FlowTransition* FlowProgram::AddArrow(FlowState* from, FlowState* to) {
  if (!from || !to || from == to) return nullptr;
  auto a = std::make_unique<FlowTransition>();
  a->serial = ++serial_;
  a->from = from;
  a->to = to;
  arrows_.push_back(std::move(a));
  Wake();
  return arrows_.back().get();
}

void FlowProgram::RemoveArrow(FlowTransition* arrow) {
  std::erase_if(arrows_, [arrow](const auto& a) { return a.get() == arrow; });
  Wake();
}

std::vector<FlowTransition*> FlowProgram::Outs(const FlowState* state) const {
  std::vector<FlowTransition*> out;
  for (const auto& a : arrows_)
    if (a->from == state) out.push_back(a.get());
  return out;
}

float FlowProgram::Bend(const FlowTransition& arrow) const {
  for (const auto& a : arrows_)
    if (a->from == arrow.to && a->to == arrow.from) return kBendBoth;
  return kBendSingle;
}

Vector2 FlowProgram::ArrowStart(const FlowTransition& a) const {
  const Vector2 v = a.to->position - a.from->position;
  return a.from->position + a.from->BoundaryPoint(Rotate(v, Bend(a)));
}

Vector2 FlowProgram::ArrowEnd(const FlowTransition& a) const {
  const Vector2 v = a.to->position - a.from->position;
  return a.to->position + a.to->BoundaryPoint(Rotate(-v, -Bend(a)));
}

Vector2 FlowProgram::ArrowMiddle(const FlowTransition& a) const {
  const Vector2 s = ArrowStart(a), e = ArrowEnd(a);
  const Vector2 mid = (s + e) * 0.5f;
  const ArcLines arcs = ArrowArcs(Vector2::Distance(s, e), Bend(a));
  // The gap sits on the bulge, to the left of the start-to-end direction.
  const Vector2 dir = (e - s).Normalized();
  return mid + Vector2{-dir.y, dir.x} * arcs.height;
}

Vector2 FlowProgram::TriggerAt(const FlowTransition& a, int i) const {
  const Vector2 mid = ArrowMiddle(a);
  const Vector2 along = (ArrowEnd(a) - ArrowStart(a)).Normalized(), across{-along.y, along.x};
  const Vector2 t = TriggerPosition(i, static_cast<int>(a.triggers.size()), a.orOperator);
  return mid + along * t.x + across * t.y;
}

Vector2 FlowProgram::ClearOfTriggers(Vector2 position, float radius) const {
  const float clear = radius + kTriggerSize / 2;
  // A few passes: moving off one trigger can land on its neighbour.
  for (int pass = 0; pass < 4; ++pass) {
    bool moved = false;
    for (const auto& a : arrows_)
      for (int i = 0; i < static_cast<int>(a->triggers.size()); ++i) {
        const Vector2 t = TriggerAt(*a, i);
        const Vector2 d = position - t;
        const float m = d.Magnitude();
        if (!(m < clear)) continue;
        // Straight away from the trigger; from its very centre, across the arrow.
        const Vector2 away = m > 1e-3f ? d * (1 / m) : [&] {
          const Vector2 along = (ArrowEnd(*a) - ArrowStart(*a)).Normalized();
          return Vector2{-along.y, along.x};
        }();
        position = t + away * (clear + 1);
        moved = true;
      }
    if (!moved) break;
  }
  return position;
}

FlowTransition* FlowProgram::NearestArrow(Vector2 position, const FlowTransition* own) const {
  FlowTransition* best = nullptr;
  float bestDistance = 200;
  for (const auto& a : arrows_) {
    if (a.get() != own && static_cast<int>(a->triggers.size()) >= FlowTransition::kMaxDragged) continue;
    const float d = Vector2::Distance(ArrowMiddle(*a), position);
    if (d < bestDistance) best = a.get(), bestDistance = d;
  }
  return best;
}

void FlowProgram::AddTrigger(FlowTransition* arrow, std::shared_ptr<FlowTriggerData> trigger, Vector2 drop) {
  if (!arrow || !trigger) return;
  PushTrigger(arrow, std::move(trigger));
  if (arrow->triggers.size() != 2) return;
  const Vector2 o = drop - ArrowMiddle(*arrow);
  const Vector2 right = (ArrowEnd(*arrow) - ArrowStart(*arrow)).Normalized();
  const Vector2 up{-right.y, right.x};
  arrow->orOperator = std::fabs(Vector2::Dot(o, up)) < std::fabs(Vector2::Dot(o, right));
  ++revision_;
}

void FlowProgram::PushTrigger(FlowTransition* arrow, std::shared_ptr<FlowTriggerData> trigger) {
  if (!arrow || !trigger) return;
  arrow->triggers.push_back({++serial_, std::move(trigger)});
  ++revision_;  // triggers push nothing: the layout may go on resting
}

void FlowProgram::RemoveTrigger(FlowTransition* arrow, const FlowTriggerData* trigger) {
  if (arrow && std::erase_if(arrow->triggers, [trigger](const FlowTrigger& t) { return t.data.get() == trigger; })) ++revision_;
}

void FlowProgram::SetDragged(FlowAction* node, bool dragged) {
  node->dragged = dragged;
  world_->SetSimulated(node->body, !dragged);
  if (!dragged) world_->SetVelocity(node->body, {});
  Wake();
}

void FlowProgram::SetDragged(FlowState* state, bool dragged) {
  state->dragged = dragged;
  for (auto& n : state->actions) SetDragged(n.get(), dragged);
  ApplySimulated(*state);
  Wake();
}

void FlowProgram::MoveState(FlowState* state, Vector2 position) {
  if (!Finite(position)) return;
  const Vector2 delta = position - state->position;
  state->position = position;
  world_->SetPosition(state->rigidbody, position);
  for (auto& n : state->actions) MoveNode(n.get(), n->position + delta);
  Wake();
}

void FlowProgram::MoveNode(FlowAction* node, Vector2 position) {
  if (!Finite(position)) return;
  node->position = position;
  if (node->body) world_->SetPosition(node->body, position);
  Wake();
}

FlowPointer* FlowProgram::PlacePointer(FlowState* state) {
  RemovePointer();
  if (!state) return nullptr;
  pointer_ = std::make_unique<FlowPointer>();
  pointer_->state = state;
  pointer_->position = state->position;
  pointer_->body = world_->CreateBody({.position = state->position, .linearDamping = kPointerDamping, .mass = kPointerMass});
  Wake();
  return pointer_.get();
}

void FlowProgram::RemovePointer() {
  if (!pointer_) return;
  world_->DestroyBody(pointer_->body);
  pointer_.reset();
  Wake();
}

void FlowProgram::PointerLeaves(const FlowState* emptied) {
  FlowState* nearest = nullptr;
  float best = 0;
  for (const auto& s : states_) {
    if (s.get() == emptied || s->actions.empty()) continue;
    const float d = Vector2::Distance(s->position, pointer_->position);
    if (!nearest || d < best) nearest = s.get(), best = d;
  }
  if (nearest) pointer_->state = nearest;
  else RemovePointer();
  Wake();
}

void FlowProgram::SetPointerDragged(bool dragged) {
  if (!pointer_) return;
  pointer_->dragged = dragged;
  world_->SetSimulated(pointer_->body, !dragged);
  world_->SetVelocity(pointer_->body, {});
  Wake();
}

void FlowProgram::DragPointer(Vector2 position) {
  if (!pointer_ || !Finite(position)) return;
  pointer_->position = position;
  world_->SetPosition(pointer_->body, position);
  if (pointer_->dragged && pointer_->state) MoveState(pointer_->state, position);
  Wake();
}

void FlowProgram::RefreshPole(FlowState& state) {
  const float r = PoleRadius(state.ActionsCount());
  world_->SetColliderEnabled(state.pole, r > 0);
  if (r > 0) world_->SetCircleRadius(state.pole, r);
}

void FlowProgram::ApplySimulated(FlowState& state) {
  const bool on = !state.actions.empty() && !state.dragged;
  if (world_->IsSimulated(state.rigidbody) == on) return;
  world_->SetSimulated(state.rigidbody, on);
  world_->SetVelocity(state.rigidbody, {});
}

void FlowProgram::Layout(FlowState& s) {
  const int n = s.ActionsCount();
  static const std::array<Vector2, kRimPoints> kSpokes = [] {
    std::array<Vector2, kRimPoints> out;
    for (int k = 0; k < kRimPoints; ++k) out[k] = Rotate({1, 0}, static_cast<float>(k) * 6.2831853f / kRimPoints);
    return out;
  }();
  points_.assign(static_cast<std::size_t>(kRimPoints) * (n + 1), Vector2{});
  for (int k = 0; k < kRimPoints; ++k) {
    const Vector2 spoke = kSpokes[k];
    // A node under the finger does not stretch its state; its points sit on the centre.
    for (int i = 0; i < n; ++i)
      points_[kRimPoints * i + k] = s.actions[i]->dragged ? Vector2{} : s.actions[i]->Local() + spoke * (kNodeSize / 2);
    if (s.start || n == 0) points_[kRimPoints * n + k] = s.body.centre + spoke * s.body.radius;
  }
  const Circle c = SmallestEnclosingCircle(points_, s.rim, rimOrder_);
  if (c.radius < 0 || !Finite(c.centre) || !std::isfinite(c.radius)) return;
  s.body = c;
  world_->SetCircleRadius(s.ring, c.radius + kColliderMargin);
  world_->SetCircleOffset(s.ring, c.centre);
}

void FlowProgram::PullPoses() {
  for (auto& s : states_) {
    if (!s->dragged) s->position = world_->Position(s->rigidbody);
    for (auto& n : s->actions)
      if (!n->dragged) n->position = world_->Position(n->body);
  }
  if (pointer_ && !pointer_->dragged) pointer_->position = world_->Position(pointer_->body);
}

void FlowProgram::Step() {
  if (resting_) return;
  for (auto& s : states_) {
    Layout(*s);
    const int n = s->ActionsCount();
    Vector2 pulled{};
    for (auto& node : s->actions) {
      if (node->dragged) continue;
      if (n < 2) {
        node->position = s->position;
        world_->SetPosition(node->body, s->position);
        world_->SetVelocity(node->body, {});
      } else {
        const Vector2 f = node->Local() * kSpring;
        world_->AddForce(node->body, f);
        pulled += f;
      }
    }
    // Each spring pulls its state back as hard as it pulls its node. Without that the nodes,
    // held off-centre by the pole, push the state through it with nothing to stop them: a state
    // of four to six nodes would sail off for ever.
    if (!s->dragged && pulled.SqrMagnitude() > 0) world_->AddForce(s->rigidbody, -pulled);
  }
  for (const auto& a : arrows_) {
    if (!world_->IsSimulated(a->from->rigidbody) || !world_->IsSimulated(a->to->rigidbody)) continue;
    const Vector2 f = Repulsion(a->to->position - a->from->position);
    if (f.SqrMagnitude() == 0) continue;
    world_->AddForce(a->to->rigidbody, f);
    world_->AddForce(a->from->rigidbody, -f);
  }
  if (pointer_ && !pointer_->dragged && pointer_->state)
    world_->AddForce(pointer_->body, (pointer_->position - pointer_->state->position) * FlowPointer::kPull);
  world_->Step();
  PullPoses();
  ++revision_;
  NoteRest();
}

void FlowProgram::NoteRest() {
  std::size_t i = 0;
  bool strayed = calmSteps_ == 0;
  auto note = [&](Vector2 at) {
    if (i == restFrom_.size()) restFrom_.push_back(at), strayed = true;
    else if (!strayed && Vector2::Distance(restFrom_[i], at) > kRestDrift) strayed = true;
    ++i;
  };
  for (const auto& s : states_) {
    note(s->position);
    for (const auto& n : s->actions) note(n->position);
  }
  if (pointer_) note(pointer_->position);
  if (strayed || i != restFrom_.size()) {
    // A new window from here.
    restFrom_.clear();
    for (const auto& s : states_) {
      restFrom_.push_back(s->position);
      for (const auto& n : s->actions) restFrom_.push_back(n->position);
    }
    if (pointer_) restFrom_.push_back(pointer_->position);
    calmSteps_ = 1;
    return;
  }
  if (++calmSteps_ > kRestSteps) resting_ = true;
}

int FlowProgram::Advance(double seconds) {
  // The layout runs ahead of every step, so the program's steps are its own, not the world's hook.
  int steps = 0;
  if (resting_) {
    accumulated_ = 0;  // a wake starts its steps afresh
    return 0;
  }
  accumulated_ += std::clamp(seconds, 0.0, 1.0);
  while (accumulated_ >= world_->StepSeconds() && steps < 4 && !resting_) {
    accumulated_ -= world_->StepSeconds();
    Step();
    ++steps;
  }
  if (steps == 4) accumulated_ = 0;
  return steps;
}

void FlowProgram::Sync() {
  for (auto& s : states_)
    for (auto& n : s->actions) {
      const Vector2 local = n->Local();
      if (Vector2::Distance(local, n->shown) >= kJitter) n->shown = local;
    }
}

float FlowProgram::MaxSpeed() const {
  float v = 0;
  for (const auto& s : states_) {
    if (world_->IsSimulated(s->rigidbody)) v = std::max(v, world_->Velocity(s->rigidbody).Magnitude());
    for (const auto& n : s->actions)
      if (world_->IsSimulated(n->body)) v = std::max(v, world_->Velocity(n->body).Magnitude());
  }
  return v;
}

void FlowProgram::Build(StateMachine::StateMachine& machine) const {
  using StateMachine::Transition;
  for (const auto& s : states_) {
    const std::vector<FlowTransition*> outs = Outs(s.get());
    std::unique_ptr<Transition> fallback;
    for (FlowTransition* a : outs)
      if (a->triggers.empty()) {
        fallback = std::make_unique<Transition>(a->to->id, Transition::Operator::And);
        break;
      }
    auto runtime = std::make_unique<StateMachine::State>(std::move(fallback), machine.port());
    for (const auto& n : s->actions)
      if (auto value = n->data->Compile()) runtime->AddAction(std::make_unique<StateMachine::Action>(std::move(*value), machine.port()));
    for (FlowTransition* a : outs) {
      auto t = std::make_unique<Transition>(a->to->id, a->orOperator ? Transition::Operator::Or : Transition::Operator::And);
      for (const FlowTrigger& node : a->triggers) {
        auto trigger = std::make_unique<StateMachine::Trigger>(node.data->Compile(), machine.port());
        trigger->SetState(runtime.get());
        t->AddTrigger(std::move(trigger));
      }
      if (t->HasTriggers()) runtime->AddTransition(std::move(t));
    }
    machine.AddState(s->id, std::move(runtime));
  }
}

}  // namespace flow
