/*
 * Holds one frame's grid, swapping a null or wrongly sized one for an empty grid.
 */
#include "ui/matrix/FlowMatrix16Frame.h"

#include "engine/core/Log.h"

FlowMatrix16Frame::FlowMatrix16Frame() : values(MakeGrid(Size, Size)) {}

FlowMatrix16Frame::FlowMatrix16Frame(BoolGridPtr v) : values(std::move(v)) {
  if (!values || values->Rows() != Size || values->Columns() != Size) {
    engine::Log::Warning("FlowMatrix16Frame: grid is not 16x16, using an empty frame");
    values = MakeGrid(Size, Size);
  }
}

// Writes into the existing grid, so its other holders see the change. Cells beyond a smaller
// source read as false and are switched off.
void FlowMatrix16Frame::SetValues(const BoolGrid& source) {
  for (int r = 0; r < Size; ++r)
    for (int c = 0; c < Size; ++c) values->Set(r, c, source.Get(r, c));
}

bool FlowMatrix16Frame::Equals(const FlowMatrix16Frame& other) const {
  if (&other == this) return true;
  return *values == *other.values;
}
