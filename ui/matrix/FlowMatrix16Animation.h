#pragma once
// FlowMatrix16Animation: exactly five 16x16 frames of the LED display.
#include <array>
#include <vector>

#include "ui/matrix/FlowMatrix16Frame.h"

class FlowMatrix16Animation {
public:
  static constexpr int FrameCount = 5;

  // Five new empty frames.
  FlowMatrix16Animation();
  // Five new empty frames, the first ones replaced by the given frame objects themselves (shared,
  // not copied); entries past the fifth are ignored, null entries stay empty frames.
  explicit FlowMatrix16Animation(const std::vector<FlowMatrix16FramePtr>& frames);

  // Each of the five frames equals the frame at the same index.
  bool Equals(const FlowMatrix16Animation& other) const;
  bool Equals(const FlowMatrix16Animation* other) const { return other != nullptr && Equals(*other); }

  std::array<FlowMatrix16FramePtr, FrameCount> frames;
};
