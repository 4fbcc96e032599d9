// One frame's cost for a screen of 10,000 objects, each with a component that updates every frame.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override {
    angle += 1;
    transform().SetLocalEulerZ(angle);
  }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Scene::Reset();
  const int count = static_cast<int>(state.range(0));
  // Ten rows of objects under one root, as a screen of lists would be.
  engine::GameObject* root = engine::GameObject::Create("root");
  for (int row = 0; row < 10; ++row) {
    engine::GameObject* r = engine::GameObject::Create("row", root);
    for (int i = 0; i < count / 10; ++i) engine::GameObject::Create("item", r)->AddComponent<Spinner>();
  }
  engine::FrameLoop::Step(1.0 / 60);  // starts
  for (auto _ : state) engine::FrameLoop::Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * count);
  engine::Scene::Reset();
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
