#include "statemachine/runtime/ProgramRun.h"

namespace StateMachine {

ProgramRun::ProgramRun(RobotPort& port) : machine_(port) {
  // The end of the program comes after the step that reached it: the run ends there, once.
  machine_.SetProgramEnded([this] { Stop(); });
}

void ProgramRun::Start(const std::function<void(StateMachine&)>& build, int start) {
  if (running_) return;
  running_ = true;
  machine_.Clear();
  if (build) build(machine_);
  if (start != 0)
    machine_.Start(start);  // resets the current state, so the start state is always announced
  else
    machine_.Run();
}

void ProgramRun::Stop() {
  if (!running_) return;
  running_ = false;
  machine_.Stop();
  machine_.Clear();
  machine_.port().SetRunCommand(0);
  stopped_.Raise();
}

void ProgramRun::Update() {
  if (running_) machine_.Update();
}

}  // namespace StateMachine
