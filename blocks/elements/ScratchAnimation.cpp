/*
 * Turns an animation field into something the robot can play. Capture takes a snapshot of the
 * index, rotation and encoded frames. The short PlayAnimation reads the block's own option fields
 * and passes them to the long one, which sends a fresh snapshot to the robot.
 */
#include "blocks/elements/ScratchAnimation.h"

#include "blocks/elements/ReporterComponents.h"
#include "blocks/machine/RobotInteger.h"
#include "link/RobotPort.h"
#include "statemachine/display/MatrixBytes.h"

void ScratchAnimation::SetAnimationIndex(int value) {
  animationIndex_ = value < OwnAnimation || value > LastBuiltIn ? OwnAnimation : value;
  if (onAnimationIndexChanged) onAnimationIndexChanged(animationIndex_);
}

ScratchMachine::Animation ScratchAnimation::Capture() const {
  ScratchMachine::Animation captured;
  captured.builtIn = animationIndex_;
  captured.rotation = rotation;
  if (animationIndex_ != OwnAnimation) return captured;
  for (const auto& frame : animation.frames) {
    // Only lit frames are appended, so with frames 0 and 3 lit the snapshot holds two entries, at
    // positions 0 and 1.
    if (!frame || frame->Empty()) continue;
    DisplayHalves halves = MatrixBytes::EncodeDisplay(*frame->values, rotation);
    captured.frames.push_back({ScratchMachine::Bytes(halves.half0.begin(), halves.half0.end()),
                               ScratchMachine::Bytes(halves.half1.begin(), halves.half1.end())});
  }
  return captured;
}

bool ScratchAnimation::PlayAnimation(RobotPort& robot, int id, bool reverseOn, int repeatCount, int framesPerSecond) {
  return ScratchMachine::PlayAnimation(robot, id, Selected(index), Capture(), reverseOn, repeatCount, framesPerSecond);
}

bool ScratchAnimation::PlayAnimation(RobotPort& robot, int id) {
  const ScratchBooleanLabel* backwards = reverse.Get();
  const ScratchNumpad* times = repeats.Get();
  const ScratchNumpad* speed = fps.Get();
  // A missing part falls back to forward play, one repetition and a speed of 1.
  return PlayAnimation(robot, id, backwards && backwards->Value(),
                       times ? ScratchMachine::Rounded(times->Value(), 0, ScratchMachine::Field::MaxAnimationRepeat) : 1,
                       speed ? ScratchMachine::Rounded(speed->Value(), 0, 1000) : 1);
}
