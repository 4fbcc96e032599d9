#include "blocks/machine/FieldValue.h"

#include "link/RobotPort.h"

namespace ScratchMachine {

bool PlayAnimation(RobotPort& robot, int id, int display, const Animation& animation, bool reverse, int repeats, int fps) {
  const bool own = animation.builtIn == Animation::Own;
  int frames = 0;
  if (own) {
    for (const auto& [half0, half1] : animation.frames) {
      robot.LoadCustomAnimationFrame(0, display, frames, half0);
      robot.LoadCustomAnimationFrame(1, display, frames, half1);
      ++frames;
    }
    if (frames == 0) return false;
  }
  const int interval = fps <= 0 ? 0 : 1000 / fps;
  // The robot's own animations are turned on the robot; the child's frames come turned already.
  const int orientation = own ? 0 : (4 - ((animation.rotation % 4) + 4) % 4) % 4;
  robot.SetAnimation(id, display, own ? 255 : animation.builtIn, repeats, reverse ? 1 : 0, orientation, frames, interval);
  return true;
}

}  // namespace ScratchMachine
