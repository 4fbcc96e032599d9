#pragma once
// What the module requirements of a screen need of its code workspace: a fresh look at
// whether the start button may be pressed (a robot connected and every requirement met).
// The code editor's workspace component implements it.
class IStartButtonWorkspace {
public:
  virtual ~IStartButtonWorkspace() = default;
  virtual void RefreshStartButton() = 0;
  // A requirement came or went; the default looks again at once. A workspace may gather the many
  // calls of a program being loaded into one look per frame.
  virtual void RequirementsChanged() { RefreshStartButton(); }
};
