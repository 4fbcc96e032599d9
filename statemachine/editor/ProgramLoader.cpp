#include "statemachine/editor/ProgramLoader.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "link/MotorSetup.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/ProgramCompiler.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/DataHolder.h"
#include "statemachine/elements/Trigger.h"

namespace {

class Loader {
public:
  explicit Loader(StateContainer& workspace) : workspace_(workspace) {}

  void States(const std::vector<StateXml>& states) {
    for (const StateXml& s : states) {
      if (full_) return;
      if (s.loop)
        Loop(s);
      else if (State* made = Plain(s, workspace_.container()))
        workspace_.PinState(made);
    }
  }

  void Arrows(const std::vector<TransitionXml>& arrows) {
    // In the file's order: each arrow joins the end of its source's outgoing list (the compiled
    // default and the challenge comparison follow that list) and of the arrows on the screen, so
    // the next save writes them in the same order.
    for (const TransitionXml& a : arrows) {
      State* from = Find(a.from);
      State* to = Find(a.to);
      if (!from || !to) continue;  // a state the loader did not make (past the 255th)
      State* fromTile = Outer(from);
      State* toTile = Outer(to);
      // A loop's arrow onto itself is saved from its last member to its entry (its first
      // member); any other arrow that begins and ends in one loop lies inside it.
      LoopStateContainer* loop = fromTile == toTile ? fromTile->Loop() : nullptr;
      const bool loopOntoItself = loop && !loop->states().empty() && from == loop->states().back() && to == loop->states().front();
      if (fromTile == toTile && (fromTile != from || toTile != to) && !loopOntoItself) {
        engine::Log::Warning("Program: an arrow between a loop and its own states is left out");
        continue;
      }
      Transition* arrow = CodeTiles::MakeArrow(workspace_.container(), fromTile, toTile, a.orOperator());
      for (const TriggerRecord& record : a.triggers) {
        engine::GameObject* tile = CodeTiles::MakeTriggerTile(record->type, arrow->gameObject());
        if (!tile) continue;
        auto* trigger = tile->GetComponent<::Trigger>();
        if (!Read(tile, [&](DataHolder& h) { h.ReadTriggerXml(*record); }) || !arrow->AddTrigger(trigger)) {
          engine::Log::Warning("Program: trigger \"" + record->type + "\" left out: the arrow is full");
          engine::Destroy(tile);
        }
      }
    }
  }

  State* Find(int fileId) const {
    auto it = byFileId_.find(fileId);
    return it == byFileId_.end() ? nullptr : it->second.Get();
  }
  int made = 0;

private:
  // The tile an arrow attaches to: a member's loop, else the state itself.
  static State* Outer(State* s) {
    LoopStateContainer* loop = ProgramCompiler::LoopOf(s);
    return loop ? loop->GetComponent<State>() : s;
  }

  template <class F>
  static bool Read(engine::GameObject* tile, F&& read) {
    auto* holder = tile->GetComponent<DataHolder>();
    if (!holder) return false;
    try {
      read(*holder);
    } catch (const RecordError& e) {
      engine::Log::Warning(std::string("Program: a record left out: ") + e.what());
      return false;
    }
    return true;
  }

  State* Plain(const StateXml& s, engine::GameObject* parent) {
    State* state = CodeTiles::MakeState(parent, {s.x, s.y, 0});
    if (!state) {
      full_ = true;  // MakeState said why
      return nullptr;
    }
    ++made;
    byFileId_[s.id] = engine::Ref<State>(state);
    auto* container = state->GetComponent<ActionContainer>();
    for (const ActionRecord& record : s.actions) {
      engine::GameObject* tile = CodeTiles::MakeActionTile(record->type, state->gameObject());
      if (!tile) continue;
      if (!Read(tile, [&](DataHolder& h) { h.ReadActionXml(*record); }) ||
          !container->AddAction(tile->GetComponent<::Action>())) {
        engine::Log::Warning("Program: action \"" + record->type + "\" left out: a state holds at most five");
        engine::Destroy(tile);
      }
    }
    if (container->Count() > 0) {
      container->RefreshSize(false);
      container->RefreshActionPositions(false);
    }
    return state;
  }

  void Loop(const StateXml& s) {
    State* loopState = CodeTiles::MakeLoop(workspace_.container(), {s.x, s.y, 0}, s.count.value_or(1));
    auto* loop = loopState->GetComponent<LoopStateContainer>();
    for (const StateXml& member : s.states) {
      if (full_) break;
      if (State* m = Plain(member, loop->container())) loop->PinState(m);
    }
    if (loop->states().empty()) {
      engine::Destroy(loopState->gameObject());
      return;
    }
    workspace_.PinState(loopState);
  }

  StateContainer& workspace_;
  std::map<int, engine::Ref<State>> byFileId_;
  bool full_ = false;
};

}  // namespace

LoadedProgram ProgramLoader::Load(const ProjectCodeXml& record, StateContainer& workspace, MotorSetup* setup) {
  Loader loader(workspace);
  loader.States(record.states);
  loader.Arrows(record.transitions);
  if (setup) record.motorSetup.ApplyTo(*setup);
  LoadedProgram out;
  out.states = loader.made;
  if (record.startId != 0) out.start = engine::Ref<State>(loader.Find(record.startId));
  return out;
}
