#pragma once
// The state-machine benchmarks' program: the code screen opened on a tablet with `count` states in
// rows of ten, two action tiles each, each joined to the next by an arrow with a timer.
#include "bench/support/ScreenFrames.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeScreen.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/Trigger.h"

namespace benchsupport {

// The workspace; `first`, when given, takes the first state.
inline StateContainer* StateScreenWith(int count, State** first = nullptr) {
  OpenTabletScreen(CodeScreen::kName, CodeScreen::Register);
  auto* workspace = engine::Scene::FindObjectOfType<WorkspaceCode>()->GetComponent<StateContainer>();
  State* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % 10) * 170 - 800, y = static_cast<float>(i / 10) * 170 - 800;
    State* s = CodeTiles::MakeState(workspace->container(), {x, y, 0});
    auto* c = s->GetComponent<ActionContainer>();
    for (const char* key : {"motor", "light"}) c->PinAction(CodeTiles::MakeActionTile(key, s->gameObject())->GetComponent<Action>(), false);
    if (previous) {
      Transition* t = CodeTiles::MakeArrow(workspace->container(), previous, s, false);
      t->AddTrigger(CodeTiles::MakeTriggerTile("timer", t->gameObject())->GetComponent<Trigger>());
    }
    if (first && !previous) *first = s;
    previous = s;
  }
  engine::FrameLoop::Step(kFrame);
  return workspace;
}

}  // namespace benchsupport
