/*
 * One process-wide pointer decides which port Current returns; it is read on each call, so Install
 * affects later calls.
 */
#include "blocks/machine/RobotPort.h"

#include <cassert>

namespace ScratchMachine {

namespace {
RobotPort* installed = nullptr;
}

RobotPort* LinkRobotPortInstance();

RobotPort& RobotPort::Current() {
  if (installed != nullptr) return *installed;
  return *LinkRobotPortInstance();
}

void RobotPort::Install(RobotPort* port) { installed = port; }

}  // namespace ScratchMachine
