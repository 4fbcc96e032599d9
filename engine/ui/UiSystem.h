#pragma once
// UiSystem: plugs the toolkit into the frame loop and produces the frame's draw list.
//
// Install() adds the hooks: input (pointer routing, keyboard to the selected object), scalers
// (canvas scale factors and placement, every frame and at each start point) and layout (the
// pass over dirty roots). The renderer calls BuildDrawList in its draw hook.
#include <cstdint>

#include "engine/ui/DrawList.h"

namespace engine {

class UiSystem {
public:
  // Idempotent.
  static void Install();
  // Draw items of every canvas, in draw order, with final colours, in screen pixels, but for those
  // beyond the screen (OnScreen.h). Each canvas unit's items are kept between frames and built
  // again only after a change (DrawCache.h).
  static void BuildDrawList(DrawList& out);
  // Changes whenever the list BuildDrawList would make may differ from the one it made before: a
  // frame with the same revision as one already shown draws the same (no list to build or compare).
  static std::uint64_t DrawListRevision();
  // Forgets pointer records, selection, injected input and pending layout (tests, between cases).
  static void Reset();
};

}  // namespace engine
