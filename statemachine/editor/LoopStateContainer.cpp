/*
 * Keeps a loop's row of members in order and the loop sized around them on every update, and
 * dissolves the loop once its last member is gone. Order comes from where the members stand, so
 * one moved past its neighbour takes a new place in the row. When the loop itself is destroyed,
 * its members are handed to the container around it first.
 */
#include "statemachine/editor/LoopStateContainer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/State.h"
#include "statemachine/elements/ControlDataHolders.h"

namespace {

engine::Vector2 SizeOf(const State* s) {
  if (auto* r = s->gameObject()->rectTransform<engine::RectTransform>()) return {r->rect().width, r->rect().height};
  return {0, 0};
}

}  // namespace

int LoopStateContainer::count() const {
  const auto* holder = GetComponent<LoopDataHolder>();
  return holder ? holder->count() : 1;
}

// Without a LoopDataHolder the call does nothing and count() stays at 1.
void LoopStateContainer::SetCount(int count) {
  if (auto* holder = GetComponent<LoopDataHolder>()) holder->SetCount(count);
}

std::string LoopStateContainer::CountText(int count) { return count <= 0 ? "∞" : std::to_string(count) + "×"; }

void LoopStateContainer::PlaceStates() {
  std::vector<State*> members = states();
  // This runs on every update, so members at the same x must not change places from one run to the
  // next.
  std::stable_sort(members.begin(), members.end(), [](const State* a, const State* b) {
    return a->transform().position().x < b->transform().position().x;
  });
  float width = 0, height = 0;
  for (State* s : members) {
    s->gameObject()->SetAsLastSibling();
    const engine::Vector2 size = SizeOf(s);
    if (width > 0) width += spacing;
    width += size.x;
    height = std::max(height, size.y);
  }
  // Two members 200 wide with spacing 50 give a width of 450: their centres land at -125 and 125,
  // and with border 50 the loop becomes 550 wide.
  float x = 0;
  for (State* s : members) {
    const engine::Vector2 size = SizeOf(s);
    s->transform().SetLocalPosition({x + size.x / 2 - width / 2, 0, 0});
    x += size.x + spacing;
  }
  if (auto* r = gameObject()->rectTransform<engine::RectTransform>()) r->SetSizeDelta({width + 2 * border, height + 2 * border});
}

void LoopStateContainer::Update() {
  PlaceStates();
  if (engine::Text* label = countLabel.Get()) {
    const std::string text = CountText(count());
    if (label->text() != text) label->SetText(text);
  }
  // A loop already being destroyed is passed over, so it is not unpinned and destroyed again.
  if (!states().empty() || gameObject()->IsDestroying()) return;
  if (engine::GameObject* parent = gameObject()->parent())
    if (auto* outer = parent->GetComponentInParent<StateContainer>(true)) outer->UnpinState(GetComponent<State>());
  engine::Destroy(gameObject());
}

void LoopStateContainer::OnDestroy() {
  engine::GameObject* parent = gameObject()->parent();
  StateContainer* outer = parent ? parent->GetComponentInParent<StateContainer>(true) : nullptr;
  if (!outer) return;
  // The members are marked with the loop, so states() no longer lists them; moved out now, they stay.
  engine::GameObject* c = container();
  // Gathered before any is pinned, since moving children out of c while indexing them would shift
  // the rest and skip some.
  std::vector<State*> members;
  for (int i = 0; i < c->childCount(); ++i)
    if (State* s = c->child(i)->GetComponent<State>()) members.push_back(s);
  for (State* s : members) outer->PinState(s);
}
