/*
 * Keeps the frame slots filled and compares two animations slot by slot.
 */
#include "ui/matrix/FlowMatrix16Animation.h"

#include <algorithm>

FlowMatrix16Animation::FlowMatrix16Animation() {
  for (auto& f : frames) f = std::make_shared<FlowMatrix16Frame>();
}

// The default constructor runs first, so with two frames given, slots 2 to 4 still hold empty
// frames; Equals dereferences each slot without a null check.
FlowMatrix16Animation::FlowMatrix16Animation(const std::vector<FlowMatrix16FramePtr>& given) : FlowMatrix16Animation() {
  size_t n = std::min<size_t>(FrameCount, given.size());
  for (size_t i = 0; i < n; ++i)
    if (given[i]) frames[i] = given[i];
}

bool FlowMatrix16Animation::Equals(const FlowMatrix16Animation& other) const {
  for (int i = 0; i < FrameCount; ++i)
    if (!frames[i]->Equals(*other.frames[i])) return false;
  return true;
}
