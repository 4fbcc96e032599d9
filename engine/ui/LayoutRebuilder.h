#pragma once
// LayoutRebuilder: dirty marking and the layout pass.
//
// Marking finds the rectangle's layout root: its highest ancestor reached through an unbroken
// chain of parents with an enabled layout group. The pass (after the destroy point, before
// drawing, and before each start point) runs four steps per root: widths bottom-up, horizontal
// control top-down (per rectangle its fitters, then its groups, then its children), heights
// bottom-up, vertical control top-down. Marks made during a pass wait for the next one.
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutRebuilder {
public:
  static void MarkLayoutForRebuild(RectTransform* rect);
  // Runs the four steps on `rect`'s subtree now.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // The rectangle, then each parent in turn (a fitter whose size feeds its parent's group).
  static void RebuildLayout(RectTransform* rect);
  // Children first, then the rectangle.
  static void RebuildLayoutDepthFirst(RectTransform* rect);
  // Runs every pending root ("bring layout up to date").
  static void RunPendingPass();
  static bool HasPending();
  static bool IsRebuilding();
  // Forgets pending roots (tests).
  static void Reset();
};

}  // namespace engine
