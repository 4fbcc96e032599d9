#include "statemachine/editor/ActionTile.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "link/ModuleRequirement.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/DeleteAreaCode.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/elements/Action.h"
#include "ui/UiMotion.h"
#include "ui/drag/Draggable.h"
#include "ui/kit/Bind.h"

::Action* ActionTile::action() const { return GetComponent<::Action>(); }

std::uint64_t ActionTile::requirements() const {
  const auto* r = GetComponent<ModuleRequirement>();
  return r ? r->requirement() : 0;
}

std::string ActionTile::tag() const {
  const auto* r = GetComponent<ModuleRequirement>();
  return r ? r->tag : std::string();
}

ActionContainer* ActionTile::container() const { return candidate_.Get(); }
void ActionTile::SetContainer(ActionContainer* c) { candidate_ = engine::Ref<ActionContainer>(c); }

bool ActionTile::Dragged() const {
  const auto* d = GetComponent<Draggable>();
  return d && d->dragging();
}

void ActionTile::OnTop(ActionContainer* c) {
  if (c) c->gameObject()->SetAsLastSibling();
}

void ActionTile::PlaceWhenCan(engine::Vector3 local) {
  desiredLocalPosition_ = local;
  wannaPlace_ = true;
  TryToPlace();
}

void ActionTile::TryToPlace() {
  if (!wannaPlace_ || Dragged()) return;
  wannaPlace_ = false;
  auto* rect = gameObject()->rectTransform<engine::RectTransform>();
  engine::Tweens::MoveLocal(gameObject(), desiredLocalPosition_, UiMotion::Def(0.2, engine::Ease::QuadInOut, rect ? static_cast<engine::Object*>(rect) : this));
}

void ActionTile::Update() { TryToPlace(); }

std::vector<ActionContainer*> ActionTile::Candidates() const {
  std::vector<ActionContainer*> candidates;
  if (predefinedContainers) {
    for (const auto& r : *predefinedContainers)
      if (ActionContainer* c = r.Get()) candidates.push_back(c);
  } else {
    // The states' tiles, loop members included: the containers of the workspace's subtree.
    if (const StateContainer* states = CodeSession::StatesOf(this)) candidates = states->container()->GetComponentsInChildren<ActionContainer>();
  }
  return candidates;
}

ActionContainer* ActionTile::FindNearestActionContainer(const ActionContainer* except, bool full) const {
  const std::vector<ActionContainer*> candidates = Candidates();
  const float scale = CodeCanvas::Scale(gameObject());
  const engine::Vector3 here = transform().position();
  ActionContainer* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  const ::Action* self = action();
  for (ActionContainer* c : candidates) {
    if (!c->isActiveAndEnabled() || c == except || c->Dead() || c->IsDestroying()) continue;
    const auto tiles = c->Actions();
    const bool holds = std::find(tiles.begin(), tiles.end(), self) != tiles.end();
    if (!full && static_cast<int>(tiles.size()) >= ActionContainer::kMaxTiles && !holds) continue;
    const engine::Vector3 there = c->transform().position();
    const float d = engine::Vector2{there.x - here.x, there.y - here.y}.Magnitude() / scale;
    const auto* rect = c->gameObject()->rectTransform<engine::RectTransform>();
    const float half = rect ? rect->rect().width / 2 : CodeTiles::kStateSize / 2;
    if (d <= half && d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

bool ActionTile::IsContainerMeetsRequirements(const ActionContainer* c) const {
  if (!c) return true;
  const auto tiles = c->Actions();
  if (std::find(tiles.begin(), tiles.end(), action()) != tiles.end()) return true;
  if (static_cast<int>(tiles.size()) >= ActionContainer::kMaxTiles) return false;
  const std::uint64_t m = requirements();
  if (m != 0 && (m & c->Modules())) return false;
  if (m == 0 && (c->ContainsType(action()->type) || c->ContainsTag(tag()))) return false;
  const State* state = c->GetComponent<State>();
  return !(state && state->ContainsRequirement(m));
}

namespace {

// Where a one-tile state dropped at `drop` stands clear of the state `other`: out along the line
// from that state's centre through the drop point (to the right from its very centre), a gap
// beyond both circles; `drop` itself when it is clear already. World units.
engine::Vector3 ClearOf(const ActionContainer& other, engine::Vector3 drop) {
  const auto* rect = other.gameObject()->rectTransform<engine::RectTransform>();
  if (!rect || rect->rect().width <= 0) return drop;
  const auto corners = rect->GetWorldCorners();
  const float worldPerUnit = std::fabs(corners[2].x - corners[0].x) / rect->rect().width;
  constexpr float GapUnits = 24;
  const float apart = (rect->rect().width / 2 + CodeTiles::kStateSize / 2 + GapUnits) * worldPerUnit;
  const engine::Vector3 centre = other.transform().position();
  const engine::Vector2 away{drop.x - centre.x, drop.y - centre.y};
  const float length = away.Magnitude();
  // A hundredth of a unit short counts as clear: a place turned about a state's centre at this
  // distance comes back a rounding error nearer.
  if (length >= apart - 0.01f * worldPerUnit) return drop;
  const engine::Vector2 along = length > 1e-3f ? away / length : engine::Vector2{1, 0};
  return {centre.x + along.x * apart, centre.y + along.y * apart, drop.z};
}

// Whether a one-tile state at `at` (world) keeps clear of every live state but `self`.
bool ClearOfEvery(const std::vector<ActionContainer*>& states, const ActionContainer* self, engine::Vector3 at) {
  for (const ActionContainer* s : states)
    if (s != self && s->isActiveAndEnabled() && !s->Dead() && !s->IsDestroying() && !(ClearOf(*s, at) == at)) return false;
  return true;
}

}  // namespace

bool ActionTile::CreateContainer(const ActionContainer* refusedBy) {
  StateContainer* base = CodeSession::StatesOf(this);
  if (!base) return false;
  State* state = CodeTiles::MakeState(base->container(), {0, 0, 0});
  if (!state) return false;
  base->PinState(state);
  state->transform().SetLocalScale({1, 1, 1});
  state->transform().SetPosition(transform().position());
  auto* c = state->GetComponent<ActionContainer>();
  SetContainer(c);
  c->PinAction(action(), true);
  base->PlaceStates();
  // Dropped onto a state that refused it, or so near a state that the two would overlap, the new
  // state moves out from over that one: standing on it, the tile looked like another tile of that
  // state and hid its tiles. The nearest such state when none refused it.
  const engine::Vector3 drop = transform().position();
  const ActionContainer* over = refusedBy;
  float nearest = std::numeric_limits<float>::infinity();
  for (const ActionContainer* other : refusedBy ? std::vector<ActionContainer*>{} : Candidates()) {
    if (other == c || !other->isActiveAndEnabled() || other->Dead() || other->IsDestroying() || ClearOf(*other, drop) == drop) continue;
    const engine::Vector3 there = other->transform().position();
    if (const float d = engine::Vector2{there.x - drop.x, there.y - drop.y}.Magnitude(); d < nearest) {
      nearest = d;
      over = other;
    }
  }
  if (!over) return true;
  engine::Vector3 clear = ClearOf(*over, drop);
  if (clear == drop) return true;
  // Out from that state it may land on another: it turns about that state's centre, a step to
  // either side in turn, to the first place clear of every state.
  const std::vector<ActionContainer*> states = Candidates();
  const engine::Vector3 centre = over->transform().position();
  const engine::Vector2 arm{clear.x - centre.x, clear.y - centre.y};
  constexpr int kSteps = 12;
  for (int step = 1; step < kSteps && !ClearOfEvery(states, c, clear); ++step) {
    const float a = static_cast<float>(step % 2 ? 1 : -1) * static_cast<float>((step + 1) / 2) * (6.2831853f / kSteps);
    const engine::Vector3 turned{centre.x + arm.x * std::cos(a) - arm.y * std::sin(a), centre.y + arm.x * std::sin(a) + arm.y * std::cos(a), drop.z};
    if (ClearOfEvery(states, c, turned)) clear = turned;
  }
  // In the states' own frame, so that the program making room for the drawer meanwhile carries
  // the glide with it.
  if (const engine::Transform* frame = state->transform().parent())
    engine::Tweens::MoveLocal(state->gameObject(), frame->InverseTransformPoint(clear), UiMotion::Def(0.2, engine::Ease::QuadInOut, &state->transform()));
  return true;
}

void ActionTile::AnimateShadow(bool show) {
  if (engine::GameObject* s = kit::Ref(shadow, "ActionTile.shadow")) {
    const float v = show ? 1.0f : 0.0f;
    engine::Tweens::Scale(s, {v, v, v}, UiMotion::Def(0.2, engine::Ease::QuadInOut, this));
  }
}

void ActionTile::HideShadow() {
  if (engine::GameObject* s = kit::Ref(shadow, "ActionTile.shadow")) s->transform().SetLocalScale({0, 0, 0});
}

void ActionTile::OnBeginDrag(engine::PointerEventData&) {
  if (inDrag_) return;
  inDrag_ = true;
  beforeDrag_ = transform().position();
  ActionContainer* listed = gameObject()->GetComponentInParent<ActionContainer>();
  SetContainer(listed);
  oldContainer_ = engine::Ref<ActionContainer>(listed);
  CodeCanvas::SetCatchesHits(gameObject(), false);
  DeleteAreaCode::AnimateAll(this, true);
  OnTop(listed);
  AnimateShadow(true);
  if (auto* d = GetComponent<Draggable>()) d->dragEvent = true;
}

void ActionTile::OnDrag(engine::PointerEventData&) {
  if (!inDrag_) return;
  ActionContainer* old = oldContainer_.Get();
  ActionContainer* previous = container();
  ActionContainer* next = FindNearestActionContainer(old);
  if (!IsContainerMeetsRequirements(next)) next = nullptr;
  SetContainer(next);
  if (old && old->Count() == 1) {  // a state whose only tile is dragged trails after it
    const engine::Vector3 moved = transform().position() - beforeDrag_;
    old->transform().SetPosition(old->transform().position() + moved * 0.1f);
  }
  beforeDrag_ = transform().position();
  if (next == previous) return;
  if (previous && previous != old) previous->UnpinAction(action(), true);
  if (next) {
    next->PinAction(action(), true);
    OnTop(next);
  } else {
    OnTop(old);
  }
}

void ActionTile::OnEndDrag(engine::PointerEventData& e) {
  if (!inDrag_) return;
  inDrag_ = false;
  CodeSession::Changed(this);
  CodeCanvas::SetCatchesHits(gameObject(), true);
  DeleteAreaCode::AnimateAll(this, false);
  ActionContainer* old = oldContainer_.Get();
  oldContainer_ = {};
  ProgramPointer* marker = ProgramPointer::Find(gameObject());
  const bool markerInOld = old && marker && marker->current() && marker->current()->gameObject() == old->gameObject();

  auto remove = [&] {
    engine::Log::Debug("Action tile \"" + action()->type + "\" deleted by its drop at " + std::to_string(transform().position().x) + ", " +
                       std::to_string(transform().position().y) + (CodeCanvas::InTrash(CodeCanvas::Under(e)) ? " (trash)" : " (dock)"));
    if (ActionContainer* previous = container(); previous && previous != old) previous->UnpinAction(action(), false);
    if (old) old->UnpinAction(action(), true);
    engine::Destroy(gameObject());
  };
  if (CodeCanvas::InTrash(CodeCanvas::Under(e))) return remove();
  if (!container()) {
    const engine::Vector3 centre = transform().position();  // overlay canvas: world units are pixels
    if (CodeCanvas::OverDock({centre.x, centre.y})) return remove();
  }

  ActionContainer* previous = container();
  ActionContainer* next = FindNearestActionContainer(old);
  // A full state under the drop refuses the tile as a state holding its module does, so the
  // tile's new state moves out from over it instead of covering its ring.
  if (!next) next = FindNearestActionContainer(old, true);
  const bool accepted = IsContainerMeetsRequirements(next);
  ActionContainer* refusedBy = accepted ? nullptr : next;
  if (!accepted) next = nullptr;
  const bool nothingNear = next == nullptr && accepted;
  if (!next) {
    if (old && old->Count() >= 2) {
      old->UnpinAction(action(), true);
    } else if (old) {
      next = old;
      old->PinAction(action(), true);
      if (nothingNear)  // the whole former state moves to the drop point
        engine::Tweens::Move(old->gameObject(), transform().position(), UiMotion::Def(0.2, engine::Ease::QuadInOut, &old->transform()));
    }
  } else if (old) {
    old->UnpinAction(action(), true);
  }
  SetContainer(next);
  if (next != previous) {
    if (previous && previous != old) previous->UnpinAction(action(), true);
    if (next && next != old) next->PinAction(action(), true);
    OnTop(next ? next : old);
  } else if (next) {
    next->PinAction(action(), true);
  }
  if (next) {
    next->RefreshActionPositions(true);
  } else if (!CreateContainer(refusedBy)) {
    // No state can be made (255 already): the tile goes back where it came from, or, fresh from
    // the dock, goes.
    if (old && !old->Dead()) {
      old->PinAction(action(), true);
    } else {
      engine::Destroy(gameObject());
      return;
    }
  }
  AnimateShadow(false);
  if (markerInOld && old->Count() == 0) {
    if (ActionContainer* now = gameObject()->GetComponentInParent<ActionContainer>())
      if (auto* step = now->GetComponent<ProgramStep>()) marker->SetStartStep(step);
  }
}

void ActionTile::OnDestroy() {
  for (ActionContainer* c : {candidate_.Get(), oldContainer_.Get(), gameObject()->GetComponentInParent<ActionContainer>()})
    if (c && !c->IsDestroying()) c->UnpinAction(action(), true);
  engine::Tweens::Cancel(engine::TweenKey(this));
  if (auto* rect = gameObject()->rectTransform<engine::RectTransform>()) engine::Tweens::Cancel(engine::TweenKey(rect));
}

void ActionTile::TakeElementIndex(int index) {
  if (auto* t = action()) t->SetElementNumber(index);
}
