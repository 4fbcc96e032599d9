#pragma once
// What the app shell needs of a screen's state-machine editor: whether its program runs, and the
// start button's toggle (stop when running, start when stopped). The reconnection restarts a
// running program with it, the module update stops one first. The editor's workspace implements it.
class IRunningProgram {
public:
  virtual ~IRunningProgram() = default;
  virtual bool run() const = 0;
  virtual void ToggleRun() = 0;
};
