/*
 * Starts a drawing on the state machine and tracks the light: Reported lights a state and notes
 * the time, Light works out the fill when asked, and the stop event puts it out.
 */
#include "flow/FlowRun.h"

#include "flow/FlowProgram.h"

namespace flow {

FlowRun::FlowRun(RobotPort& port) : ProgramRun(port) {
  stopped_ = stopped().Subscribe([this] { light_ = {}; });
}

void FlowRun::Start(const FlowProgram& program) {
  const FlowState* start = program.StartState();
  ProgramRun::Start([&program](StateMachine::StateMachine& machine) { program.Build(machine); }, start ? start->id : 0);
}

void FlowRun::Reported(const FlowProgram& program, std::uint8_t state, double now) {
  const FlowState* s = program.StateWithId(state);
  if (!s) {
    light_ = {};
    return;
  }
  light_ = {.state = state, .fill = 1};
  litSince_ = now;
  litDuration_ = s->Duration();
}

const FlowHighlight& FlowRun::Light(double now) {
  // Lit 2 s ago with 8 s expected: 1 - 2/8 = 0.75.
  if (light_.state >= 0) light_.fill = litDuration_ > 0 ? 1 - static_cast<float>((now - litSince_) / litDuration_) : 1;
  return light_;
}

}  // namespace flow
