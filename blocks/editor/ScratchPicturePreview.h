#pragma once
// ScratchPicturePreview: the robot's copy of the picture a field editor shows, on the module the
// block addresses, sent at most every 0.2 s however fast the child draws, and taken back when the
// editor closes (the matrix all off, the display stopped).
#include "ui/matrix/BoolGrid.h"

class ScratchPicturePreview {
public:
  static constexpr float IntervalSeconds = 0.2f;

  // Marks the robot's copy out of date (also right after opening, so the first step sends).
  void Changed() { changed_ = true; }
  bool changed() const { return changed_; }
  // One frame of `dtSeconds`: true when the picture is to be sent now (then it counts as sent).
  // With `everyTick` the pause restarts at every tick whether or not something was due, so a
  // change waits for the next tick (the animation editor); otherwise a change after a quiet spell
  // goes out at once (the picture editor).
  bool Step(float dtSeconds, bool everyTick);

  // Sends `picture` turned by `rotation`: 8x8 to LED matrix `index`, 16x16 to display `index` as
  // the custom image shown without time limit. Remembers the module for TakeBack.
  void Send(const BoolGrid& picture, int rotation, int index, bool display);
  // The matrix all off, or the display stopped, on the module last sent to (nothing before).
  void TakeBack() const;

private:
  bool changed_ = true;
  float cooldown_ = 0;
  int index_ = -1;
  bool display_ = false;
};
