#pragma once
// CodeRun: the code screen's run, kept by its session. The program's run (the machine the tiles
// are compiled into at every start, and its stop through the robot port) with what a run of this
// editor means while it lasts: the device stays awake, and the robot's own word ends it only when
// it comes from the connected robot. Main thread.
#include <cstdint>

#include "statemachine/runtime/ProgramRun.h"

class State;
class StateContainer;

class CodeRun : public StateMachine::ProgramRun {
public:
  explicit CodeRun(RobotPort& port = RobotPort::Current());

  // Compiles every state tile of `states` (none: nothing) and starts at the tile `start`.
  void Start(const StateContainer* states, const State* start);
  // Builds the program into the machine and starts it there without a run of the editor's own (a
  // challenge shows its reference program this way): nothing stops it but the machine's own stop.
  void Show(const StateContainer* states, const State* start);
  // The robot reported whether its program runs (0x30): a "not running" from the connected robot
  // ends the run; a report without a link (a late frame of a robot that has gone) leaves it.
  void RobotReported(std::uint8_t run, bool connected);

private:
  engine::Subscription stopped_;
};
