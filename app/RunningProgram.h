#pragma once
// IRunningProgram: what the reconnection needs of a screen's state-machine editor: whether its
// program runs, and the start button's toggle (stop when running, start when stopped). The
// editor's workspace component implements it.
class IRunningProgram {
public:
  virtual ~IRunningProgram() = default;
  virtual bool run() const = 0;
  virtual void ToggleRun() = 0;
};
