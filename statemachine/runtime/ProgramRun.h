#pragma once
// StateMachine::ProgramRun: one editor's run of a state program. It owns the machine the program
// is built into at every start, steps it once a frame while the run is on, and stops it in one
// way whoever asks (the stop button, the program's end, the robot's word, the screen's end): the
// machine stops and drops the program, then the robot hears the run command 0 through the
// machine's port, then `stopped` is raised for the editor's own part (buttons, lights). Main
// thread.
#include <functional>

#include "engine/core/Event.h"
#include "link/RobotPort.h"
#include "statemachine/runtime/StateMachine.h"

namespace StateMachine {

class ProgramRun {
public:
  // `port` carries the program's commands and its stop; it must outlive the run.
  explicit ProgramRun(RobotPort& port = RobotPort::Current());
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  StateMachine& machine() { return machine_; }
  const StateMachine& machine() const { return machine_; }
  bool running() const { return running_; }

  // Starts (nothing when running): `build` fills the cleared machine, which then starts at
  // `start`, or, with no start state (0), performs what it holds as its current state.
  void Start(const std::function<void(StateMachine&)>& build, int start);
  // Stops (nothing when stopped), as above.
  void Stop();
  // The machine's step; nothing while the run is off.
  void Update();
  // Raised after every stop, the program's end included.
  engine::Event<>& stopped() { return stopped_; }

private:
  StateMachine machine_;
  bool running_ = false;
  engine::Event<> stopped_;
};

}  // namespace StateMachine
