#include "blocks/elements/ScratchSession.h"

#include "blocks/elements/Requirements.h"
#include "engine/scene/FrameLoop.h"

void ScratchSession::Awake() {
  step_ = engine::FrameLoop::AddHook(engine::FramePhase::Tweens, [this] { interpreter_.Step(); });
}

void ScratchSession::Join(ScratchRequirement& requirement) {
  if (requirement.session_.Get() == this) return;
  requirement.session_ = ref<ScratchSession>();
  requirement.at_ = requirements_.size();
  requirements_.push_back(&requirement);
}

// Swaps the last one into the leaver's place: a program of thousands of blocks closes in linear time.
void ScratchSession::Leave(ScratchRequirement& requirement) {
  const std::size_t at = requirement.at_;
  if (requirement.session_.Get() != this || at >= requirements_.size() || requirements_[at] != &requirement) return;
  requirements_[at] = requirements_.back();
  requirements_[at]->at_ = at;
  requirements_.pop_back();
  requirement.session_ = {};
  requirement.at_ = static_cast<std::size_t>(-1);
}
