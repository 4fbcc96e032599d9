/*
 * Makes the objects a program consists of. States, loops and arrows are created under the given
 * parent, receive their components and values, and are dressed last by the looks of the parent's
 * screen, so that a look finds a complete object. Action and trigger tiles are instead made whole
 * by the looks, or by the catalogue where there are none.
 */
#include "statemachine/editor/CodeTiles.h"

#include "engine/core/Log.h"
#include "statemachine/elements/Catalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StatePlugin.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/elements/ControlDataHolders.h"

namespace CodeTiles {

namespace {

engine::GameObject* MakeObject(const char* name, engine::GameObject* parent, engine::Vector3 localPosition, float size) {
  auto* object = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto* rect = object->rectTransform<engine::RectTransform>();
  rect->SetSizeDelta({size, size});
  object->transform().SetLocalPosition(localPosition);
  return object;
}

}  // namespace

State* MakeState(engine::GameObject* parent, engine::Vector3 localPosition) {
  CodeSession* session = CodeSession::Of(parent);
  // Asked before anything is created, so a refusal leaves no half-made object behind. Callers must
  // expect null here. Without a session there are no ids to count and the limit is not applied.
  if (session && session->stateIds().Free() == 0) {
    engine::Log::Warning("No state made: a program holds at most 255 states");
    return nullptr;
  }
  engine::GameObject* object = MakeObject("State", parent, localPosition, kStateSize);
  auto* state = object->AddComponent<State>();
  object->AddComponent<ActionContainer>();
  object->AddComponent<StatePlugin>();
  object->AddComponent<ProgramStep>();
  if (const Looks looks = CodeSession::LooksOf(parent); looks.state) looks.state(state);
  return state;
}

State* MakeLoop(engine::GameObject* parent, engine::Vector3 localPosition, int count) {
  engine::GameObject* object = MakeObject("Loop", parent, localPosition, kStateSize);
  auto* state = object->AddComponent<State>();
  object->AddComponent<LoopStateContainer>();
  // The count is set before the looks run, so they can already read it.
  object->AddComponent<LoopDataHolder>()->SetCount(count);
  if (const Looks looks = CodeSession::LooksOf(parent); looks.loop) looks.loop(state);
  return state;
}

Transition* MakeArrow(engine::GameObject* parent, State* from, State* to, bool orOperator) {
  engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>("Transition", parent);
  auto* arrow = object->AddComponent<Transition>();
  arrow->orOperator = orOperator;
  arrow->SetFrom(from);
  arrow->SetTo(to);
  // Arrows are drawn (and hit) behind the states, and follow one another in the order they were
  // made: that is the order a save writes them in and a load makes them in again.
  int behind = 0;
  // Ends one past the last other arrow, or at 0 when there is none. With the children arrow,
  // arrow, state and the new one at index 3, the last match is i = 1, so behind is 2 and the order
  // becomes arrow, arrow, new, state.
  for (int i = 0; i < parent->childCount(); ++i)
    if (engine::GameObject* c = parent->child(i); c != object && c->GetComponent<Transition>()) behind = i + 1;
  object->SetSiblingIndex(behind);
  if (const Looks looks = CodeSession::LooksOf(parent); looks.arrow) looks.arrow(arrow);
  return arrow;
}

engine::GameObject* MakeActionTile(const std::string& key, engine::GameObject* parent) {
  const KindEntry* entry = Catalogue::FindAction(key);
  // An unknown key gives no entry and also goes to the catalogue. The false tells the look that
  // this is an action; triggers pass true.
  if (const Looks looks = CodeSession::LooksOf(parent); entry && looks.tile) return looks.tile(*entry, false, parent);
  return Catalogue::MakeActionTile(key, parent);
}

engine::GameObject* MakeTriggerTile(const std::string& key, engine::GameObject* parent) {
  const KindEntry* entry = Catalogue::FindTrigger(key);
  if (const Looks looks = CodeSession::LooksOf(parent); entry && looks.tile) return looks.tile(*entry, true, parent);
  return Catalogue::MakeTriggerTile(key, parent);
}

}  // namespace CodeTiles
