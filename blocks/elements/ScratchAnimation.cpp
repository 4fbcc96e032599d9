#include "blocks/elements/ScratchAnimation.h"

#include "blocks/elements/ReporterComponents.h"
#include "blocks/machine/RobotInteger.h"
#include "link/RobotPort.h"
#include "statemachine/display/MatrixBytes.h"

void ScratchAnimation::SetAnimationIndex(int value) {
  animationIndex_ = value < OwnAnimation || value > LastBuiltIn ? OwnAnimation : value;
  if (onAnimationIndexChanged) onAnimationIndexChanged(animationIndex_);
}

bool ScratchAnimation::PlayAnimation(RobotPort& robot, int id, bool reverseOn, int repeatCount, int framesPerSecond) {
  const int display = Selected(index);
  int frames = 0;
  if (animationIndex_ < 0) {
    for (const auto& frame : animation.frames) {
      if (!frame || frame->Empty()) continue;
      DisplayHalves halves = MatrixBytes::EncodeDisplay(*frame->values, rotation);
      robot.LoadCustomAnimationFrame(0, display, frames, {halves.half0.begin(), halves.half0.end()});
      robot.LoadCustomAnimationFrame(1, display, frames, {halves.half1.begin(), halves.half1.end()});
      ++frames;
    }
    if (frames == 0) return false;
  }
  const bool own = animationIndex_ < 0;
  const int framerate = framesPerSecond <= 0 ? 0 : 1000 / framesPerSecond;
  robot.SetAnimation(id, display, own ? 255 : animationIndex_, repeatCount, reverseOn ? 1 : 0,
                     own ? 0 : (4 - ((rotation % 4) + 4) % 4) % 4, frames, framerate);
  return true;
}

bool ScratchAnimation::PlayAnimation(RobotPort& robot, int id) {
  const ScratchBooleanLabel* backwards = reverse.Get();
  const ScratchNumpad* times = repeats.Get();
  const ScratchNumpad* speed = fps.Get();
  return PlayAnimation(robot, id, backwards && backwards->Value(),
                       times ? ScratchMachine::Rounded(times->Value(), 0, ScratchMachine::Field::MaxAnimationRepeat) : 1,
                       speed ? ScratchMachine::Rounded(speed->Value(), 0, 1000) : 1);
}
