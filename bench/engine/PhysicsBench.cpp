// One step of the rigid-body world under a load like a busy flow drawing's: 40 states of 6 nodes
// each, every node pulled to its state by a spring and every state resized each step. (The flow
// layout itself steps in the circle world: bench/flow measures it.)
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/PhysicsWorld.h"

static void BM_FlowLikeStep(benchmark::State& state) {
  engine::PhysicsWorld world;
  struct Node {
    engine::BodyId body;
    engine::Vector2 home;
  };
  std::vector<Node> nodes;
  std::vector<engine::ColliderId> states;
  for (int s = 0; s < 40; ++s) {
    const engine::Vector2 centre{static_cast<float>(s % 8) * 400, static_cast<float>(s / 8) * 400};
    const auto stateBody = world.CreateBody({.type = engine::BodyType::Static, .position = centre});
    states.push_back(world.AddCircle(stateBody, {.radius = 150, .filter = {.category = 2, .mask = 0}}));
    for (int n = 0; n < 6; ++n) {
      const auto body = world.CreateBody({.position = centre + engine::Vector2(n * 7.0f, n * 3.0f), .linearDamping = 5});
      world.AddCircle(body, {.radius = 50, .filter = {.category = 1, .mask = 1}});
      nodes.push_back({body, centre});
    }
  }
  engine::Subscription springs = world.beforeStep.Subscribe([&] {
    for (const auto& n : nodes) world.AddForce(n.body, (world.Position(n.body) - n.home) * -300.0f);
    for (auto c : states) world.SetCircleRadius(c, world.CircleRadius(c) == 150 ? 151.0f : 150.0f);
  });
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nodes.size()));
}
BENCHMARK(BM_FlowLikeStep);
