#include "engine/scene/FrameLoop.h"

#include <array>

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr std::size_t kPhaseCount = static_cast<std::size_t>(FramePhase::EndOfFrame) + 1;

Event<>& Hooks(FramePhase phase) {
  static std::array<Event<>, kPhaseCount> hooks;
  return hooks[static_cast<std::size_t>(phase)];
}
void RunHooks(FramePhase phase) {
  Event<>& e = Hooks(phase);
  if (e.HasSubscribers()) e.Raise();
}
void StartPoint() {
  RunHooks(FramePhase::Scalers);
  RunHooks(FramePhase::Layout);
  Scene::RunStartPoint();
}

}  // namespace

Subscription FrameLoop::AddHook(FramePhase phase, std::function<void()> hook) { return Hooks(phase).Subscribe(std::move(hook)); }

void FrameLoop::Step(double dtSeconds) {
  Time::BeginFrame(dtSeconds);
  RunHooks(FramePhase::Physics);
  RunHooks(FramePhase::Input);
  RunHooks(FramePhase::MainThreadQueue);
  StartPoint();
  Scene::RunUpdate();
  Routines::RunPhase();
  Tweens::RunPhase();
  RunHooks(FramePhase::Tweens);
  Scene::RunLateUpdate();
  StartPoint();
  Scene::RunDestroyPoint();
  RunHooks(FramePhase::Scalers);
  RunHooks(FramePhase::Layout);
  RunHooks(FramePhase::Draw);
  Routines::RunEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  Scene::RunScreenSwitch();
}

void FrameLoop::Run(int frames, double dtSeconds) {
  for (int i = 0; i < frames; ++i) Step(dtSeconds);
}

}  // namespace engine
