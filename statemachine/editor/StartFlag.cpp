#include "statemachine/editor/StartFlag.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneChanges.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/Transition.h"

namespace {

// The sides tried, in the order a child reads them best: on top, then beside the top, the sides,
// below.
constexpr float kDiagonal = 0.70710678f;
constexpr std::array<engine::Vector2, 8> kSides = {{{0, 1},
                                                    {kDiagonal, kDiagonal},
                                                    {-kDiagonal, kDiagonal},
                                                    {1, 0},
                                                    {-1, 0},
                                                    {kDiagonal, -kDiagonal},
                                                    {-kDiagonal, -kDiagonal},
                                                    {0, -1}}};

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  engine::Vector2 Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

Box WorldBox(const engine::RectTransform& rect) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::Vector3& c : rect.GetWorldCorners()) {
    b.x0 = std::min(b.x0, c.x), b.y0 = std::min(b.y0, c.y);
    b.x1 = std::max(b.x1, c.x), b.y1 = std::max(b.y1, c.y);
  }
  return b;
}

// How far `p` lies outside `other`'s drawn shape: a loop is a box, a state a disc.
float Outside(engine::Vector2 p, const State& other) {
  const auto* rect = other.gameObject()->rectTransform<engine::RectTransform>();
  if (!rect) return 1e9f;
  const Box b = WorldBox(*rect);
  if (other.Loop()) {
    const float dx = std::max({b.x0 - p.x, 0.0f, p.x - b.x1}), dy = std::max({b.y0 - p.y, 0.0f, p.y - b.y1});
    if (dx > 0 || dy > 0) return std::sqrt(dx * dx + dy * dy);
    return -std::min({p.x - b.x0, b.x1 - p.x, p.y - b.y0, b.y1 - p.y});
  }
  const engine::Vector2 c = b.Centre();
  const float r = std::min(b.x1 - b.x0, b.y1 - b.y0) / 2;
  return std::hypot(p.x - c.x, p.y - c.y) - r;
}

// How far `p` lies outside a drawn part of an arrow (its line, head or a tile on it), measured in
// the part's own turned frame.
float OutsidePart(engine::Vector2 p, const engine::RectTransform& part) {
  const float scale = std::fabs(part.lossyScale().x);
  if (scale < 1e-4f) return 1e9f;  // a shadow at rest, shrunk to nothing
  const engine::Vector3 local = part.InverseTransformPoint({p.x, p.y, 0});
  const engine::Rect r = part.rect();
  const float dx = std::max({r.xMin() - local.x, 0.0f, local.x - r.xMax()}), dy = std::max({r.yMin() - local.y, 0.0f, local.y - r.yMax()});
  return std::sqrt(dx * dx + dy * dy) * scale;
}

}  // namespace

State* StartFlag::Holder() const {
  const auto* marker = GetComponent<ProgramPointer>();
  const ProgramStep* step = marker ? marker->current() : nullptr;
  State* state = step ? step->state() : nullptr;
  // While the child carries the marker it belongs to no state.
  return state && gameObject()->IsChildOf(state->gameObject()) ? state : nullptr;
}

StartFlag::Neighbours StartFlag::Around(const State& holder) {
  // What can stand beside it: everything under the outermost container.
  engine::GameObject* top = holder.gameObject();
  for (engine::GameObject* p = top->parent(); p; p = p->parent())
    if (p->GetComponent<StateContainer>()) top = p;
  Neighbours n;
  for (State* other : top->GetComponentsInChildren<State>()) {
    engine::GameObject* o = other->gameObject();
    // Not its own state, nor the loop it stands in.
    if (other != &holder && !o->IsDestroying() && !holder.gameObject()->IsChildOf(o)) n.states.push_back(other);
  }
  for (const Transition* arrow : top->GetComponentsInChildren<Transition>())
    for (const engine::Image* part : arrow->gameObject()->GetComponentsInChildren<engine::Image>())
      if (part->color().a > 0) n.arrowParts.push_back(part->rectTransform());
  return n;
}

StartFlag::Clearance StartFlag::Room(const Neighbours& around, engine::Vector2 side, float flagRadius) const {
  const auto* own = gameObject()->rectTransform<engine::RectTransform>();
  if (!own) return {};
  const engine::Rect r = own->rect();
  const float reach = std::min(r.width, r.height) / 2 - kInside;
  const engine::Vector3 world = transform().TransformPoint({r.center().x + side.x * reach, r.center().y + side.y * reach, 0});
  const engine::Vector2 at{world.x, world.y};
  Clearance room;
  for (const State* other : around.states) room.states = std::min(room.states, Outside(at, *other) - flagRadius);
  for (const engine::RectTransform* part : around.arrowParts) room.arrows = std::min(room.arrows, OutsidePart(at, *part) - flagRadius);
  return room;
}

void StartFlag::Place(engine::Vector2 side) {
  side_ = side;
  auto* rect = flag ? flag.Get()->rectTransform<engine::RectTransform>() : nullptr;
  if (!rect) return;
  // Anchored at the rim point of its side, a little inside it.
  const engine::Vector2 anchor{0.5f + side.x / 2, 0.5f + side.y / 2};
  const engine::Vector2 offset{-side.x * kInside, -side.y * kInside};
  if (rect->anchorMin() != anchor || rect->anchorMax() != anchor) rect->SetAnchors(anchor, anchor);
  if (rect->anchoredPosition() != offset) rect->SetAnchoredPosition(offset);
}

void StartFlag::Update() {
  // At rest nothing a flag reads moves: no work.
  if (placed_ && poses_ == engine::SceneChanges::Revision() && shape_ == engine::Scene::ShapeRevision()) return;
  poses_ = engine::SceneChanges::Revision();
  shape_ = engine::Scene::ShapeRevision();
  placed_ = true;
  State* holder = Holder();
  const auto* flagRect = flag ? flag.Get()->rectTransform<engine::RectTransform>() : nullptr;
  if (!holder || !flagRect) return;
  const Box f = WorldBox(*flagRect);
  const float radius = std::min(f.x1 - f.x0, f.y1 - f.y0) / 2;
  // The first side in reading order clear of states and arrows; else the first clear of states
  // (a flag over an arrow hides less than one over a state); else the roomiest.
  std::optional<engine::Vector2> clear, clearOfStates;
  engine::Vector2 roomiest = kSides[0];
  float most = -1e9f;
  const Neighbours around = Around(*holder);
  for (const engine::Vector2& side : kSides) {
    const Clearance room = Room(around, side, radius);
    if (room.states >= kClearance && room.arrows >= 0) {
      clear = side;
      break;
    }
    if (room.states >= kClearance && !clearOfStates) clearOfStates = side;
    if (room.states > most) most = room.states, roomiest = side;
  }
  Place(clear ? *clear : clearOfStates ? *clearOfStates : roomiest);
}
