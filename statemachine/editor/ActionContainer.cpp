/*
 * Keeps the ordered action tiles of one state and lays them out on a ring. Pinning and unpinning
 * change the list first and then refresh the size and positions, which are worked out from the
 * live tiles at that moment. Taking out the last tile marks the state dead at once and destroys it
 * a little later; nothing here revives it.
 */
#include "statemachine/editor/ActionContainer.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiMotion.h"
#include "statemachine/editor/CodeSession.h"
#include "link/ModuleRequirement.h"
#include "statemachine/editor/StatePlugin.h"
#include "statemachine/elements/Action.h"

std::vector<Action*> ActionContainer::Actions() const { return actions_.Live(); }

std::uint64_t ActionContainer::Modules() const {
  std::uint64_t mask = 0;
  for (Action* a : Actions())
    if (auto* r = a->GetComponent<ModuleRequirement>()) mask |= r->requirement();
  return mask;
}

bool ActionContainer::AddAction(Action* action, int index) {
  if (dead_ || !actions_.Insert(action, index, kMaxTiles)) return false;
  action->gameObject()->SetParent(gameObject(), true);
  // The tile takes the id of the plugin on this same object, or 0 when there is none.
  const StatePlugin* plugin = GetComponent<StatePlugin>();
  action->SetStateId(plugin ? plugin->Id() : 0);
  return true;
}

void ActionContainer::RemoveAction(Action* action) {
  // Asked before the removal, since afterwards it could not be told. Without it, removing a
  // foreign tile would clear that tile's state id and could end a state that has no tiles yet.
  const bool held = actions_.Holds(action);
  actions_.Remove(action);
  if (!held) return;
  action->SetStateId(0);
  if (Actions().empty() && !dead_) {
    // Set now although the object lives on for the delay, so that AddAction refuses tiles in
    // between.
    dead_ = true;
    engine::Destroy(gameObject(), kEmptyDestroySeconds);
  }
}

void ActionContainer::PinAction(Action* action, bool animate) {
  engine::Log::Debug("PinAction");
  if (!action) return;
  if (!actions_.Holds(action) && !AddAction(action)) return;
  // For a tile already held AddAction was skipped, so this line is what puts it back under the
  // state.
  action->gameObject()->SetParent(gameObject(), true);
  RefreshSize(animate);
  RefreshActionPositions(animate);
}

void ActionContainer::UnpinAction(Action* action, bool animate) {
  engine::Log::Debug("UnpinAction");
  if (!action || !actions_.Holds(action)) return;
  RemoveAction(action);
  // A tile being destroyed also comes through here, from its own OnDestroy, and is not given a new
  // parent.
  if (engine::GameObject* content = CodeSession::ContentOf(this); content && !action->gameObject()->IsDestroying())
    action->gameObject()->SetParent(content, true);
  // After the last tile the count is 0 and so is the size: an animated state shrinks away within
  // the delay before its destruction.
  RefreshSize(animate);
  RefreshActionPositions(animate);
}

bool ActionContainer::ContainsType(const std::string& type) const {
  for (Action* a : Actions())
    if (a->type == type) return true;
  return false;
}

bool ActionContainer::ContainsTag(const std::string& tag) const {
  // Tiles without a tag must not count as sharing one.
  if (tag.empty()) return false;
  for (Action* a : Actions())
    if (auto* r = a->GetComponent<ModuleRequirement>(); r && r->tag == tag) return true;
  return false;
}

float ActionContainer::ElementRadius(int tiles) {
  if (tiles < 2) return 0;
  // Neighbours are a chord of 2 r sin(pi / n) apart, solved here for 126. Two tiles give r = 63
  // and a state size of 286; one tile has radius 0 and size 160.
  return 126.0f / (2.0f * std::sin(std::numbers::pi_v<float> / static_cast<float>(tiles)));
}

float ActionContainer::SizeFor(int tiles) { return tiles > 0 ? 2.0f * (ElementRadius(tiles) + 80.0f) : 0.0f; }

void ActionContainer::RefreshSize(bool animate) {
  if (!enabled()) return;
  auto* rect = gameObject()->rectTransform<engine::RectTransform>();
  if (!rect) return;
  const float size = SizeFor(Count());
  if (!animate) {
    // A size animation still running would overwrite the size set here.
    engine::Tweens::Cancel(engine::TweenKey(this));
    rect->SetSizeDelta({size, size});
    return;
  }
  const engine::Vector2 from = rect->sizeDelta();
  engine::Tweens::Value(UiMotion::Def(0.2, engine::Ease::QuadInOut, this), from, engine::Vector2{size, size},
                        [r = engine::Ref<engine::RectTransform>(rect)](engine::Vector2 v) {
                          if (auto* p = r.Get()) p->SetSizeDelta(v);
                        });
}

void ActionContainer::RefreshActionPositions(bool animate) {
  const std::vector<Action*> tiles = Actions();
  const float r = ElementRadius(static_cast<int>(tiles.size()));
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(tiles.size());
    const engine::Vector3 at{r * std::cos(a), r * std::sin(a), 0};
    RingPlaced* tile = tiles[i]->GetComponent<RingPlaced>();
    // An animated tile decides itself when to move, so one under the finger is not pulled away; a
    // tile without RingPlaced jumps even when animation is asked for.
    if (animate && tile)
      tile->PlaceWhenCan(at);
    else
      tiles[i]->transform().SetLocalPosition(at);
  }
}

void ActionContainer::OnDestroy() { engine::Tweens::Cancel(engine::TweenKey(this)); }
