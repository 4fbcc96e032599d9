#pragma once
// The fake robot port of the block runtime tests and the frame step that drives the machines.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "blocks/machine/Machine.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "support/FakeRobotPort.h"
#include "support/FrameClock.h"

namespace blocks_test {

using ScratchMachine::ModuleKind;
using ScratchMachine::MotorRotation;

// The shared fake port: commands as text, reports raised by the test.
using FakeRobot = testsupport::FakeRobotPort;

// Advances the frame clock by 1/64 s and steps every machine of `interpreter`.
inline void StepFrame(ScratchMachine::Interpreter& interpreter, int frames = 1) {
  testsupport::FrameClock clock(testsupport::FrameClock::Frame::ClockOnly);
  clock.AfterEachFrame([&interpreter] { interpreter.Step(); });
  clock.Frames(frames);
}

}  // namespace blocks_test
