#pragma once
// UiSystem: plugs the toolkit into the frame loop and produces the frame's draw list.
//
// Install() adds the hooks: input (pointer routing, keyboard to the selected object), scalers
// (canvas scale factors and placement, every frame and at each start point) and layout (the
// pass over dirty roots). The renderer calls BuildDrawList in its draw hook.
#include "engine/ui/DrawList.h"

namespace engine {

class UiSystem {
public:
  // Idempotent.
  static void Install();
  // Draw items of every canvas, in draw order, with final colours, in screen pixels.
  static void BuildDrawList(DrawList& out);
  // Forgets pointer records, selection, injected input and pending layout (tests, between cases).
  static void Reset();
};

}  // namespace engine
