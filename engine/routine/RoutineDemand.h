#pragma once
// The frames the waiting routines need, for a loop that rests between frames (FrameDemand).

namespace engine::detail {

// Frame loop only, after the frame: the next frame for a routine that waits for a frame, a
// condition or an awaited job; the time of a seconds wait.
void DemandRoutineFrames();

}  // namespace engine::detail
