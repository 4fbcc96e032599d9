#pragma once
// FlowRun: the flow screen's run, kept by its session. The program's run (the drawing compiled
// into the machine at every start, and its stop through the robot port) with the state it lights:
// the one last reported current (by the robot, or by the runtime entering it), whose border drains
// over the state's expected time; a stop puts the light out. Main thread.
#include <cstdint>

#include "flow/FlowDrawing.h"
#include "statemachine/runtime/ProgramRun.h"

namespace flow {

class FlowProgram;

class FlowRun : public StateMachine::ProgramRun {
public:
  explicit FlowRun(RobotPort& port = RobotPort::Current());

  // Compiles `program` (which must outlive the run) and starts at its start state; without one,
  // nothing is performed until the stop.
  void Start(const FlowProgram& program);
  // `state` was reported current at `now` (seconds): lit when the program holds it, else nothing is.
  void Reported(const FlowProgram& program, std::uint8_t state, double now);
  // The light at `now`, its border drained by the time since it was lit.
  const FlowHighlight& Light(double now);
  const FlowHighlight& light() const { return light_; }

private:
  FlowHighlight light_;
  double litSince_ = 0;
  float litDuration_ = 0;
  engine::Subscription stopped_;
};

}  // namespace flow
