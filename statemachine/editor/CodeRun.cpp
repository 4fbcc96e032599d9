/*
 * Ties the device's keep-awake to the run: Start switches it on and passes on a builder that
 * compiles the state tiles, and the subscription made in the constructor switches it off when the
 * run stops.
 */
#include "statemachine/editor/CodeRun.h"

#include "engine/device/Device.h"
#include "engine/scene/GameObject.h"
#include "statemachine/editor/ProgramCompiler.h"
#include "statemachine/editor/StateContainer.h"

CodeRun::CodeRun(RobotPort& port) : ProgramRun(port) {
  stopped_ = stopped().Subscribe([] { engine::Device::Backend().SetKeepAwake(false); });
}

void CodeRun::Start(const StateContainer* states, const State* start) {
  if (running()) return;
  // Comes before the base's start, so that a stop raised during it still has the last word.
  engine::Device::Backend().SetKeepAwake(true);
  ProgramRun::Start([states](StateMachine::StateMachine& machine) {
    if (states) ProgramCompiler::Build(*states, machine);
  }, ProgramCompiler::StartId(start));
}

void CodeRun::Show(const StateContainer* states, const State* start) {
  StateMachine::StateMachine& m = machine();
  // Without a container the machine is cleared, so that a program built earlier does not start
  // again.
  if (states)
    ProgramCompiler::Build(*states, m);
  else
    m.Clear();
  if (const int id = ProgramCompiler::StartId(start); id != 0)
    m.Start(id);  // resets the current state, so the start state is always announced
  else
    m.Run();
}

void CodeRun::RobotReported(std::uint8_t run, bool connected) {
  if (connected && running() && run == 0) Stop();
}
