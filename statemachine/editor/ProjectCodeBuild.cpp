// ProjectCode's builders: the tiles on the screen as a program record.
#include <set>

#include "engine/scene/GameObject.h"
#include "link/MotorSetup.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StatePlugin.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/DataHolder.h"
#include "statemachine/elements/Trigger.h"

namespace {

// For a loop this is its entry, the first member's id; 0 when there is no state or plugin.
int InId(const State* s) {
  const StatePlugin* p = s ? s->GetInPlugin() : nullptr;
  return p ? p->Id() : 0;
}
// Differs from InId for a loop, which is left from its last member: an arrow from a loop over 3, 4
// and 5 onto itself is saved as 5 to 3, the pair ProgramLoader recognises.
int OutId(const State* s) {
  const StatePlugin* p = s ? s->GetOutPlugin() : nullptr;
  return p ? p->Id() : 0;
}

// A loop adds only its members' ids: its own id repeats its first member's and names no further
// state.
void CollectSaved(const StateXml& s, std::set<int>& ids) {
  if (!s.loop) ids.insert(s.id);
  for (const StateXml& m : s.states) CollectSaved(m, ids);
}

}  // namespace

StateXml ProjectCode::BuildStateXml(const State& state) {
  StateXml xml;
  // Local to the parent, so a member's place is stored relative to its loop and not to the
  // workspace.
  const engine::Vector3 p = state.transform().localPosition();
  xml.x = p.x;
  xml.y = p.y;
  xml.id = InId(&state);
  if (const LoopStateContainer* loop = state.Loop()) {
    xml.loop = true;
    xml.count = loop->count();
    for (const State* member : loop->states()) xml.states.push_back(BuildStateXml(*member));
  }
  if (const auto* container = state.GetComponent<ActionContainer>())
    for (const ::Action* tile : container->Actions())
      if (const auto* holder = tile->GetComponent<DataHolder>()) xml.actions.emplace_back(holder->CreateActionXml());
  return xml;
}

// Leaves the triggers empty; BuildProgram adds them once it knows the arrow is kept.
TransitionXml ProjectCode::BuildTransitionXml(const Transition& transition) {
  TransitionXml xml;
  xml.from = OutId(transition.from());
  xml.to = InId(transition.to());
  xml.op = transition.orOperator ? TransitionXml::kOr : TransitionXml::kAnd;
  return xml;
}

ProjectCodeXml ProjectCode::BuildProgram(const StateContainer& workspace, const State* startTile, const MotorSetup& setup) {
  ProjectCodeXml record;
  // The tile's own plugin is asked first, so a loop member keeps its own id; a tile without one
  // falls back to its entry id, and no tile gives 0.
  if (startTile && startTile->GetComponent<StatePlugin>()) record.startId = startTile->GetComponent<StatePlugin>()->Id();
  else record.startId = InId(startTile);
  std::set<int> saved;
  for (const State* s : workspace.states()) {
    if (!s->gameObject()->activeInHierarchy()) continue;
    StateXml xml = BuildStateXml(*s);
    if (xml.loop && xml.states.empty()) continue;  // an empty loop dissolves anyway
    // Must come before the move on the next line, which empties xml.
    CollectSaved(xml, saved);
    record.states.push_back(std::move(xml));
  }
  // A start on a hidden or dropped state becomes 0, which ProgramLoader takes as no start.
  if (!saved.count(record.startId)) record.startId = 0;
  // Runs after all states are collected, because an arrow may lead to a state later in the list.
  // List order is kept, since the compiled default depends on it.
  for (const Transition* arrow : workspace.arrows()) {
    if (arrow->gameObject()->IsDestroying() || !arrow->from() || !arrow->to()) continue;
    TransitionXml xml = BuildTransitionXml(*arrow);
    if (!saved.count(xml.from) || !saved.count(xml.to)) continue;  // only arrows whose two ends are saved
    for (const ::Trigger* tile : arrow->Triggers())
      if (const auto* holder = tile->GetComponent<DataHolder>()) xml.triggers.emplace_back(holder->CreateTriggerXml());
    record.transitions.push_back(std::move(xml));
  }
  record.motorSetup = MotorSetupXml::FromSetup(setup);
  return record;
}
