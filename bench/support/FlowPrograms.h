/*
 * Builds the states and links each to the one before it in a single loop, then gives the start
 * state its light actions.
 */
#pragma once
// The flow benchmarks' program: 30 states of 7 actions each, scattered, in a chain of arrows.
#include <memory>
#include <random>

#include "engine/core/Vector.h"
#include "flow/FlowActionData.h"
#include "flow/FlowProgram.h"

namespace benchsupport {

inline void FillFlow(flow::FlowProgram& p) {
  // The fixed seed repeats the same positions on every run, so timings stay comparable.
  std::mt19937 gen(3);
  std::uniform_real_distribution<float> u(-900, 900);
  flow::FlowState* previous = p.StartState();
  // A start state already in the program counts as the first of the 30, so the loop then adds 29.
  for (int s = p.StartState() ? 1 : 0; s < 30; ++s) {
    const engine::Vector2 at{u(gen), u(gen)};
    flow::FlowState* state = p.AddState(at, s == 0);
    for (int a = 0; a < 7; ++a)
      p.AddAction(state, std::make_shared<flow::FlowActionData>(flow::FlowActionData::Make(flow::ActionKind::PlaySound, a)),
                  at + engine::Vector2{static_cast<float>(a), static_cast<float>(-a)});
    if (previous) p.Connect(previous, state);
    previous = state;
  }
  // The loop gives no actions to a start state that was there before it.
  if (flow::FlowState* start = p.StartState())
    for (int a = 0; a < 7; ++a)
      p.AddAction(start, std::make_shared<flow::FlowActionData>(flow::FlowActionData::Make(flow::ActionKind::Led, a)), start->position);
}

}  // namespace benchsupport
