#pragma once
// TransitionCreator: the connect tool's stroke, one per screen (its session keeps it). A press on
// a state starts an arrow there; each state the finger reaches fixes the arrow in hand and starts
// the next one from it (A → B → C in one stroke); the release drops the arrow in hand. Arrows join
// loops, never the states inside them, and a loop is never joined to its own members. No two
// arrows run from one state to the same state in the same direction. The screen's creators (one
// per state, shown while the session's tool is CodeSession::Tool::Connect) call these with the
// state under the finger. The stroke holds handles only: a state or arrow that goes during it
// reads as gone.
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
class State;
class StateContainer;
class Transition;

class TransitionCreator {
public:
  // The tile an arrow from `from` may end at when the finger is over `candidate`: the candidate,
  // or the loop it lies in; null when there is none, it is `from`, or it is `from`'s own loop (or
  // one of its members, when `from` is a loop).
  static State* TargetFor(const State* from, State* candidate);
  // The arrow the connect tool draws on the screen `onScreen` lies on; null when none is.
  static Transition* InHand(const engine::GameObject* onScreen);

  // The stroke. `workspace`: where new arrows go.
  void Begin(State* from, StateContainer& workspace);
  // The finger is over `candidate` (null: over no state). Returns true when an arrow was fixed.
  bool Reach(State* candidate);
  void Release(State* candidate);
  // The arrow being drawn, or null.
  Transition* transition() const { return drawing_.Get(); }

private:
  void StartFrom(State* from);

  engine::Ref<Transition> drawing_;
  engine::Ref<State> current_;
  engine::Ref<StateContainer> into_;
};
