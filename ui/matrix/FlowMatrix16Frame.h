#pragma once
// FlowMatrix16Frame: one 16x16 on/off image of the LED display, [row, column], true = lit.
#include "ui/matrix/BoolGrid.h"

class FlowMatrix16Frame {
public:
  static constexpr int Size = 16;

  // A new all-off grid.
  FlowMatrix16Frame();
  // Keeps the given grid itself (not a copy): later changes to it show in the frame.
  // A missing or wrongly sized grid is replaced by an empty 16x16 one.
  explicit FlowMatrix16Frame(BoolGridPtr values);

  // Copies the 256 cells of `values` into the frame's own grid (cells outside `values` read off).
  void SetValues(const BoolGrid& values);
  // Same 256 cells, whatever grid objects hold them.
  bool Equals(const FlowMatrix16Frame& other) const;
  // Null is never equal; otherwise as above.
  bool Equals(const FlowMatrix16Frame* other) const { return other != nullptr && Equals(*other); }
  // No cell is on.
  bool Empty() const { return !values->Any(); }

  BoolGridPtr values;
};

using FlowMatrix16FramePtr = std::shared_ptr<FlowMatrix16Frame>;
