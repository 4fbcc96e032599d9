#pragma once
// LoopCreator: the loop tool. In loop mode a tap on a state wraps it in a new loop of one member,
// at the state's place and in its container; the state keeps its arrows and the mode ends. Loops
// do not nest: a loop, or a state already in one, is not wrapped. The loop tool is the screen's
// CodeSession::Tool::Loop; the screen lets taps pass through the tiles to the states while it is on.
class State;

class LoopCreator {
public:
  // Repeat count of a new loop.
  static constexpr int kNewLoopCount = 2;

  // Wraps `state` and ends loop mode; the new loop's State, or null when the state cannot be wrapped.
  static State* Wrap(State* state);
};
