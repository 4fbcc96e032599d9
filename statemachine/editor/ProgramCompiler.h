#pragma once
// ProgramCompiler: turns the state tiles of a workspace into a runtime program of compiled values:
// each action and trigger tile gives its holder's value (DataHolder::CompileAction/CompileTrigger),
// taken now, so the program runs as the tiles stood when it was built.
//
// A plain state becomes a runtime state under its plugin's id: its actions in container order, its
// default arrow (the last outgoing arrow without trigger tiles) and one runtime arrow per outgoing
// arrow whose tiles give at least one runtime trigger. A loop becomes a runtime loop over its
// members' ids, left to right, with its repeat count; each member registers its actions only and
// the loop's own arrows, and those that leave its members, serve every member. Arrows enter a
// loop at its first member.
namespace StateMachine {
class StateMachine;
}
class State;
class StatePlugin;
class LoopStateContainer;
class StateContainer;

class ProgramCompiler {
public:
  // Clears `machine`, then registers every active state tile and loop of `workspace` (its
  // container's tree: its states and its loops' members).
  static void Build(const StateContainer& workspace, StateMachine::StateMachine& machine);
  // Registers one state tile (see the class comment).
  static void CompileState(StatePlugin& plugin, StateMachine::StateMachine& machine);
  // Registers one loop over its members, which must be registered already.
  static void CompileLoop(LoopStateContainer& loop, StateMachine::StateMachine& machine);

  // The id a run starting at `tile` starts with: the tile's own, or for a tile inside a loop (and
  // for a loop) the loop's first member's, so the whole loop runs. 0 for none.
  static int StartId(const State* tile);
  // The loop holding `state` as a member, or null.
  static LoopStateContainer* LoopOf(const State* state);
};
