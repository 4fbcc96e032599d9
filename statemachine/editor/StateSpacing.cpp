#include "statemachine/editor/StateSpacing.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/TriggerTile.h"
#include "ui/drag/Draggable.h"

namespace {

using engine::Vector2;

engine::Vector2 SizeOf(const State* state) {
  const auto* rect = state->gameObject()->rectTransform<engine::RectTransform>();
  const float scale = state->transform().localScale().x;
  return rect ? rect->sizeDelta() * scale : Vector2{};
}

// A state the spacing leaves alone: the child holds it, or it is going.
bool Held(const State* state) {
  if (state->gameObject()->IsDestroying()) return true;
  const auto* drag = state->GetComponent<Draggable>();
  return drag && drag->dragging();
}

// The outline moved along `dir` until it keeps `keep` from `from` (bisection: the gap grows with the way).
Vector2 PushedClear(const StateSpacing::Outline& from, StateSpacing::Outline moved, Vector2 dir, float keep) {
  const Vector2 start = moved.centre;
  float lo = 0, hi = 2 * (from.half.Magnitude() + moved.half.Magnitude() + keep);
  for (int i = 0; i < 24; ++i) {
    const float mid = (lo + hi) / 2;
    moved.centre = start + dir * mid;
    (StateSpacing::Gap(from, moved) >= keep ? hi : lo) = mid;
  }
  return start + dir * hi;
}

// The state among `tops` that is `state` or holds it (a loop around a member), or null.
State* TopOf(State* state, const std::vector<State*>& tops) {
  for (engine::GameObject* o = state ? state->gameObject() : nullptr; o; o = o->parent())
    if (auto* s = o->GetComponent<State>(); s && std::find(tops.begin(), tops.end(), s) != tops.end()) return s;
  return nullptr;
}

// The tiles an arrow holds, but for one the child still carries over it (it joins as it is let go,
// and the finger decides "and" or "or" until then).
int LaidTiles(const Transition& t) {
  int n = 0;
  for (const ::Trigger* trigger : t.Triggers())
    if (const auto* tile = trigger->GetComponent<TriggerTile>(); !tile || !tile->dragging()) ++n;
  return n;
}

void Add(std::vector<engine::Ref<State>>& list, State* state) {
  for (const auto& r : list)
    if (r.Get() == state) return;
  list.push_back(engine::Ref<State>(state));
}

void MoveBy(State* state, Vector2 by) {
  const engine::Vector3 p = state->transform().localPosition();
  state->transform().SetLocalPosition({p.x + by.x, p.y + by.y, p.z});
}

}  // namespace

float StateSpacing::RoomForTiles(int tiles, bool orOperator) {
  if (tiles <= 0) return 0;
  // Along the arrow "and" tiles stand in a row, "or" tiles in a column across it.
  const float along = orOperator ? TriggerTile::kTileSize : Transition::kTileSpacing * static_cast<float>(tiles - 1) + TriggerTile::kTileSize;
  // The tiles sit on the arrow's middle: the head's side needs the head's reach too, and so the other.
  return along + 2 * (kLineBesideTiles + kHeadReach);
}

void StateSpacing::SeeTriggers(const StateContainer& container) {
  std::unordered_map<const Transition*, int> tiles;
  for (Transition* t : container.arrows()) {
    const int n = LaidTiles(*t);
    tiles[t] = n;
    const auto seen = tiles_.find(t);
    if (seen == tiles_.end() || n <= seen->second) continue;
    if (std::none_of(opening_.begin(), opening_.end(), [t](const auto& r) { return r.Get() == t; })) opening_.push_back(t->ref<Transition>());
  }
  tiles_ = std::move(tiles);
}

float StateSpacing::Gap(const Outline& a, const Outline& b) {
  const Vector2 d{std::fabs(b.centre.x - a.centre.x), std::fabs(b.centre.y - a.centre.y)};
  if (a.round && b.round) return d.Magnitude() - a.half.x - b.half.x;
  if (!a.round && !b.round) return std::max(d.x - a.half.x - b.half.x, d.y - a.half.y - b.half.y);
  const Outline& box = a.round ? b : a;
  const float r = a.round ? a.half.x : b.half.x;
  const Vector2 out{d.x - box.half.x, d.y - box.half.y};
  if (out.x <= 0 && out.y <= 0) return std::max(out.x, out.y) - r;  // the disc's centre lies in the box
  return Vector2{std::max(out.x, 0.0f), std::max(out.y, 0.0f)}.Magnitude() - r;
}

StateSpacing::Outline StateSpacing::OutlineOf(const State* state) {
  const engine::Vector3 p = state->transform().localPosition();
  const Vector2 size = SizeOf(state);
  const bool round = state->GetComponent<ActionContainer>() != nullptr;
  return {{p.x, p.y}, round ? Vector2{std::max(size.x, size.y) / 2, std::max(size.x, size.y) / 2} : size / 2, round};
}

void StateSpacing::LateUpdate() {
  moved_.clear();
  const auto* container = GetComponent<StateContainer>();
  if (!container) return;
  const std::vector<State*> states = container->states();
  struct Push {
    State* by;
    Outline before, after;
  };
  std::deque<Push> pushes;
  std::unordered_map<const State*, Vector2> sizes;
  // A state of one tile (or a new one growing to it) takes no room of others: a drop glides it clear.
  const float oneTile = ActionContainer::SizeFor(1) + 0.5f;
  for (State* s : states) {
    const Vector2 size = SizeOf(s);
    sizes[s] = size;
    const auto seen = sizes_.find(s);
    if (seen == sizes_.end() || Held(s)) continue;
    const Vector2 was{std::max(seen->second.x, std::min(oneTile, size.x)), std::max(seen->second.y, std::min(oneTile, size.y))};
    if (size.x <= was.x + 0.01f && size.y <= was.y + 0.01f) continue;
    Outline before = OutlineOf(s);
    before.half = before.round ? Vector2{std::max(was.x, was.y) / 2, std::max(was.x, was.y) / 2} : was / 2;
    pushes.push_back({s, before, OutlineOf(s)});
  }
  sizes_ = std::move(sizes);
  // An arrow that took a tile: its states glide apart a step this frame (each half the way, or the
  // whole of it when the child holds the other), and push on whom they reach.
  SeeTriggers(*container);
  const float share = std::min(1.0f, engine::Time::DeltaTime() * kOpenRate);
  std::erase_if(opening_, [&](const engine::Ref<Transition>& r) {
    const Transition* t = r.Get();
    State* a = t ? TopOf(t->from(), states) : nullptr;
    State* b = t ? TopOf(t->to(), states) : nullptr;
    if (!a || !b || a == b || (Held(a) && Held(b))) return true;
    const Outline oa = OutlineOf(a), ob = OutlineOf(b);
    const float need = RoomForTiles(LaidTiles(*t), t->orOperator) - Gap(oa, ob);
    if (need <= 0.5f) return true;
    Vector2 dir = ob.centre - oa.centre;
    dir = dir.Magnitude() > 0.01f ? dir.Normalized() : Vector2{1, 0};
    const float step = std::min(need, std::max(need * share, 2.0f));
    const float ofA = Held(a) ? 0.0f : Held(b) ? 1.0f : 0.5f;
    const auto move = [&](State* s, const Outline& was, Vector2 by) {
      if (by.Magnitude() < 1e-4f) return;
      MoveBy(s, by);
      pushes.push_back({s, was, OutlineOf(s)});
      Add(moved_, s);
    };
    move(a, oa, dir * (-step * ofA));
    move(b, ob, dir * (step * (1 - ofA)));
    return false;
  });
  // A push may push on; each state moves at most a few times a frame, so a ring of states settles.
  std::unordered_map<const State*, int> moved;
  while (!pushes.empty()) {
    const Push p = pushes.front();
    pushes.pop_front();
    for (State* other : states) {
      if (other == p.by || Held(other) || moved[other] >= 3) continue;
      const Outline o = OutlineOf(other);
      const float keep = std::clamp(Gap(p.before, o), 0.0f, kKeptGap);
      if (Gap(p.after, o) >= keep - 0.01f) continue;
      Vector2 dir = o.centre - p.after.centre;
      dir = dir.Magnitude() > 0.01f ? dir.Normalized() : Vector2{1, 0};
      const Vector2 to = PushedClear(p.after, o, dir, keep);
      const engine::Vector3 local = other->transform().localPosition();
      other->transform().SetLocalPosition({to.x, to.y, local.z});
      ++moved[other];
      pushes.push_back({other, o, OutlineOf(other)});
      Add(moved_, p.by);
      Add(moved_, other);
    }
  }
}
