/*
 * Derives the drive masks and the first present module from a port's virtual queries, and selects
 * the port in use.
 */
#include "link/RobotPort.h"

#include "link/LinkRobotPort.h"

namespace {
RobotPort* installed = nullptr;
}

int RobotPort::FirstAvailable(ModuleType kind) const {
  for (int i = 0; i < NumberForType(kind); ++i)
    if (ModuleAvailable(kind, i)) return i;
  return -1;
}

RobotPort::DriveMasks RobotPort::Drive() const {
  DriveMasks masks;
  for (int i = 0; i < NumberForType(ModuleType::Motor); ++i) {
    if (!ModuleAvailable(ModuleType::Motor, i)) continue;
    switch (GetRotation(i)) {
      case Rotation::Right:
        // A right motor belongs in both masks: motor 0 wired Left and motor 1 wired Right give
        // motors 3 and right 2.
        masks.right |= 1 << i;
        [[fallthrough]];
      case Rotation::Left:
        masks.motors |= 1 << i;
        break;
      case Rotation::Ignore:
        break;
    }
  }
  return masks;
}

RobotPort& RobotPort::Current() {
  if (installed != nullptr) return *installed;
  return LinkRobotPort::Instance();
}

void RobotPort::Install(RobotPort* port) { installed = port; }
