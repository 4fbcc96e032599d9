#pragma once
// FlowTransitionCreator: the flow screen's connect stroke, one per screen (its session keeps it).
// A press on a state starts it there; each state the finger reaches gets an arrow from the state
// the stroke is at, when the program allows one (none into the start state, none twice), and the
// stroke goes on from it, so one drag draws a chain A → B → C; the release ends it. While it lasts
// a line runs from its state to the finger. The stroke holds its state by serial, not by pointer:
// a state that goes during the stroke reads as gone, and the stroke draws nothing more.
#include <cstdint>
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace flow {

class FlowProgram;
struct FlowState;

class FlowTransitionCreator {
public:
  // Starts at the state under `local` (false, no stroke, when there is none); the line is drawn
  // under `container`.
  bool Begin(FlowProgram& program, engine::Vector2 local, engine::GameObject& container);
  // The finger is at `local`: true when an arrow was drawn.
  bool Over(FlowProgram& program, engine::Vector2 local);
  // The release, at `local` (none: off the workspace): true when a last arrow was drawn. The line
  // goes.
  bool End(FlowProgram& program, std::optional<engine::Vector2> local);
  // Drops the stroke without drawing (the program it was drawn on was replaced).
  void Cancel();
  bool active() const { return from_ != 0; }
  // Moves the line to the stroke's state and the finger (once a frame).
  void Refresh(const FlowProgram& program);

private:
  FlowState* From(const FlowProgram& program) const;

  std::uint64_t from_ = 0;  // the serial of the state the stroke is at; 0: no stroke
  engine::Vector2 tip_{};
  engine::Ref<engine::GameObject> line_;
};

}  // namespace flow
