#pragma once
// DriveMix: a two-axis drive input (x right, y forward, each -1..1) mixed into left and right
// motor speeds over a motor setup, written into the output cache for every present motor.
#include <cstdint>

#include "engine/core/Vector.h"
#include "link/MotorSetup.h"

class RemoteService;

struct DriveMix {
  float left = 0, right = 0;  // -1..1

  // The mix of (x, y): forward drives left motors forward and right motors backward (they are
  // mounted mirrored); reverse swaps forward and backward.
  static DriveMix Of(engine::Vector2 input, bool reverse);
  // Sets every present motor wired Left or Right to 100 x its side, rounded half to even; motors
  // wired Ignore or missing from `config` get nothing.
  static DriveMix Apply(engine::Vector2 input, const MotorSetup& setup, std::uint64_t config, RemoteService& cache);
};
