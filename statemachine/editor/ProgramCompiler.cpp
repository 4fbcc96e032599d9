/*
 * Fills a runtime machine from the tiles in two passes, states and then loops, because a loop's
 * triggers are bound to the registered runtime state of its first member. Arrows split by their
 * tiles: those without compete to be the single default, those with tiles become transitions. An
 * id of 0 means nothing to enter, and targets, states and members with it are dropped.
 */
#include "statemachine/editor/ProgramCompiler.h"

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/StatePlugin.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/DataHolder.h"
#include "statemachine/elements/Trigger.h"
#include "statemachine/runtime/StateMachine.h"

namespace {

namespace SM = StateMachine;

// Arrow targets and run starts both resolve here, so they enter a loop at the same place.
int EntryId(const State* target) {
  const StatePlugin* plugin = target ? target->GetInPlugin() : nullptr;
  return plugin ? plugin->Id() : 0;
}

// The last arrow without tiles whose target can be entered.
Transition* DefaultArrow(const std::vector<Transition*>& outs) {
  // With arrows to ids 4 and then 7, both without tiles, 7 wins; if the second target had id 0, 4
  // would stay.
  Transition* found = nullptr;
  for (Transition* t : outs)
    if (t->Triggers().empty() && EntryId(t->to()) != 0) found = t;
  return found;
}

// The runtime arrow of an arrow with tiles, or null when none of its tiles takes part in a run.
std::unique_ptr<SM::Transition> TriggerArrow(const Transition& arrow, SM::State* runtimeState, RobotPort& port) {
  const int target = EntryId(arrow.to());
  if (target == 0 || arrow.Triggers().empty()) return nullptr;
  auto out = std::make_unique<SM::Transition>(target, arrow.orOperator ? SM::Transition::Operator::Or
                                                                        : SM::Transition::Operator::And);
  for (::Trigger* tile : arrow.Triggers()) {
    auto* holder = tile->GetComponent<DataHolder>();
    if (!holder) continue;
    auto value = holder->CompileTrigger();
    // A tile that gives no value is skipped and the others still count: an And arrow with three
    // tiles, one of them without a value, is built from two triggers.
    if (!value) continue;
    auto trigger = std::make_unique<SM::Trigger>(std::move(*value), port);
    trigger->SetState(runtimeState);
    trigger->SetBehaviourTrigger(tile->MakeTileLink());
    out->AddTrigger(std::move(trigger));
  }
  // Such an arrow does not become a default either, since DefaultArrow looks at the tiles and not
  // at what they compile to.
  if (!out->HasTriggers()) return nullptr;
  return out;
}

std::unique_ptr<SM::Transition> DefaultOf(const std::vector<Transition*>& outs) {
  Transition* arrow = DefaultArrow(outs);
  return arrow ? std::make_unique<SM::Transition>(EntryId(arrow->to()), SM::Transition::Operator::And) : nullptr;
}

// An object being destroyed can still be found in the tree, so being active is not enough.
bool Live(const engine::Component* c) { return c->gameObject()->activeInHierarchy() && !c->gameObject()->IsDestroying(); }

}  // namespace

LoopStateContainer* ProgramCompiler::LoopOf(const State* state) {
  // The search starts at the parent so that a loop's own State does not find its own loop.
  engine::GameObject* parent = state ? state->gameObject()->parent() : nullptr;
  return parent ? parent->GetComponentInParent<LoopStateContainer>(true) : nullptr;
}

void ProgramCompiler::CompileState(StatePlugin& plugin, SM::StateMachine& machine) {
  State* state = plugin.GetComponent<State>();
  if (!state || plugin.Id() == 0) return;
  const bool member = LoopOf(state) != nullptr;
  // A member gets no default here and no arrows below; CompileLoop gathers both from the members'
  // outs() and gives them to the loop.
  auto runtime = std::make_unique<SM::State>(member ? nullptr : DefaultOf(state->outs()), machine.port());
  if (auto* container = plugin.GetComponent<ActionContainer>())
    for (::Action* tile : container->Actions())
      if (auto* holder = tile->GetComponent<DataHolder>())
        if (auto value = holder->CompileAction()) runtime->AddAction(std::make_unique<SM::Action>(std::move(*value), machine.port()));
  if (!member)
    for (Transition* arrow : state->outs())
      if (auto t = TriggerArrow(*arrow, runtime.get(), machine.port())) runtime->AddTransition(std::move(t));
  // The triggers hold a plain pointer to this runtime state. Moving the unique_ptr passes on
  // ownership but leaves the object where it is, so that pointer stays valid while the machine
  // keeps the state.
  machine.AddState(plugin.Id(), std::move(runtime));
}

void ProgramCompiler::CompileLoop(LoopStateContainer& loop, SM::StateMachine& machine) {
  State* own = loop.GetComponent<State>();
  std::vector<int> members;
  // Uses the same tests as Build and CompileState, so the loop lists no id that those left
  // unregistered.
  for (State* s : loop.states())
    if (auto* p = s->GetComponent<StatePlugin>(); p && p->Id() != 0 && Live(s)) members.push_back(p->Id());
  // The check for no members also guards members.front() below.
  if (!own || members.empty()) return;
  // Arrows that leave a member (a state wrapped into a loop keeps its arrows) leave the loop.
  std::vector<Transition*> outs = own->outs();
  // Members' arrows come after the loop's own, and the last one without tiles is the default: if
  // the loop points to 8 and a member to 9, the loop goes on to 9.
  for (State* s : loop.states())
    for (Transition* t : s->outs()) outs.push_back(t);
  auto runtime = std::make_unique<SM::Loop>(members, loop.count(), DefaultOf(outs));
  // The loop has no runtime state of its own to bind triggers to, so its first member's stands in
  // for all of them.
  SM::State* first = machine.GetState(members.front());
  for (Transition* arrow : outs)
    if (auto t = TriggerArrow(*arrow, first, machine.port())) runtime->AddTransition(std::move(t));
  machine.AddLoop(std::move(runtime));
}

void ProgramCompiler::Build(const StateContainer& workspace, SM::StateMachine& machine) {
  machine.Clear();
  engine::GameObject* root = workspace.container();
  // Members first, in tree order (a state tile and its loop's tile both register): a loop's
  // runtime refers to its members' registered states.
  for (StatePlugin* plugin : root->GetComponentsInChildren<StatePlugin>())
    if (Live(plugin)) CompileState(*plugin, machine);
  for (LoopStateContainer* loop : root->GetComponentsInChildren<LoopStateContainer>())
    if (Live(loop)) CompileLoop(*loop, machine);
}

// In a loop over 3, 4 and 5, starting at the tile with id 5 gives 3.
int ProgramCompiler::StartId(const State* tile) {
  if (!tile) return 0;
  if (LoopStateContainer* loop = LoopOf(tile)) return EntryId(loop->GetComponent<State>());
  return EntryId(tile);
}
