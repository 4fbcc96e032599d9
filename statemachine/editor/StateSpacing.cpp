#include "statemachine/editor/StateSpacing.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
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

}  // namespace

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
    }
  }
}
