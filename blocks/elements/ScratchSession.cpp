#include "blocks/elements/ScratchSession.h"

#include "engine/scene/FrameLoop.h"

void ScratchSession::Awake() {
  step_ = engine::FrameLoop::AddHook(engine::FramePhase::Tweens, [this] { interpreter_.Step(); });
}
