#pragma once
// StateMachine::StateMachine: runs a state program inside the app, one step per frame.
//
// Nothing is uploaded to the robot: entering a state sends the run command 0, arms the state's
// triggers and sends each action's commands, all through the robot port (link/RobotPort.h); the
// robot's 0xC0 answers mark them done. Actions and triggers are compiled values (ActionValue,
// TriggerValue): the runtime knows nothing of the editor that made them. Each step
// evaluates the current state only: triggers first (they win over unfinished actions), then, once
// every action is done, the default arrow, or the end of the program when no trigger can fire.
//
// Owners (the state-machine and flow editors) build a program with AddState and AddLoop, start it
// with Start(start id), call Update once a frame on the main thread, and stop with Stop then Clear.
// The end of a program (state 0) stops the machine and calls the host's ProgramEnded callback
// after the step; the host stops its own run there.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "link/RobotPort.h"
#include "statemachine/runtime/Loop.h"
#include "statemachine/runtime/State.h"

namespace StateMachine {

class StateMachine {
public:
  // `port` receives the announcements of entered states and must outlive the machine.
  explicit StateMachine(RobotPort& port = RobotPort::Current());
  ~StateMachine();
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  // One step; the owner calls it every frame.
  void Update();

  // Makes `state` current: leaves the old state, performs the new one when running and announces
  // it (a local 0x31 report) when `alert`. Nothing at all happens when it is current already.
  // State 0 ends the program.
  void SwitchState(int state, bool alert = true);
  // Starts a run at `start`: the current state is reset first, so the start state is always
  // entered and announced, also when the last run stopped there. Start 0 runs nothing.
  void Start(int start);
  // Sets running and performs the current state when it is registered. Nothing when running.
  void Run();
  // Clears running; sends and disposes nothing. Safe to call when stopped.
  void Stop();

  // Registers `state` under `id` (1 to 255), replacing a state registered there. Another id is
  // refused (logged): ids are single bytes and 0 ends a program.
  bool AddState(int id, std::unique_ptr<State> state);
  // Registers a loop over registered (or later registered) member states. Refused (logged) when it
  // has no members or a member already belongs to a loop.
  bool AddLoop(std::unique_ptr<Loop> loop);
  // The state registered under `id`, or null.
  State* GetState(int id) const;
  // The loop that `state` belongs to, or null.
  Loop* GetLoop(int state) const;
  // Disposes and forgets every state and loop; `current` and `running` stay. During a step the
  // disposal waits until the step has ended.
  void Clear();

  // The port the program's states, actions and triggers are made on.
  RobotPort& port() const { return *port_; }
  int current() const { return current_; }
  bool running() const { return running_; }
  const std::map<int, std::unique_ptr<State>>& states() const { return states_; }

  // Called once when a running program reaches its end (state 0), after the step that ended it.
  void SetProgramEnded(std::function<void()> callback) { programEnded_ = std::move(callback); }

private:
  void Switch(int state, bool alert, bool fromArrow);
  void Finish(State& state);
  void EnterMember(int state);
  void Enter(State& state, int id, bool alert);
  void EndProgram();
  void ShareLoopArrows(int id);
  void AfterStep();

  std::map<int, std::unique_ptr<State>> states_;
  std::vector<std::unique_ptr<Loop>> loops_;
  std::map<int, Loop*> loopOf_;
  int current_ = 0;
  bool running_ = false;
  bool stepping_ = false;
  bool endPending_ = false;
  // Cleared during a step; destroyed when the step is over.
  std::vector<std::unique_ptr<State>> retiredStates_;
  std::vector<std::unique_ptr<Loop>> retiredLoops_;
  std::function<void()> programEnded_;
  RobotPort* port_;
};

}  // namespace StateMachine
