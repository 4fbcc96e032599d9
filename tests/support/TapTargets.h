#pragma once
// TapTargetViolations: every tappable object of the screens now built, checked in the current
// layout style: at least `minimumMm` on its short side at the screen's dpi (from its screen
// rectangle cut by its masks), not cut by the screen's edge, and no overlap with another tappable
// (an object and its own ancestors or descendants excepted). One readable line per fault, so a test prints them:
//
//   EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
//
// Tappable: an active, interactable Selectable, or an object that is its own nearest
// "OnPointerClick" or "OnPointerDown" handler and a raycast target. Skipped: inactive,
// non-interactable, fully clipped objects, those a pointer at their centre cannot reach (no
// raycast target, a canvas group that lets pointers through) and those under a blocker (a
// full-screen raycast target drawn above them, as a dialog's dimmed backdrop).
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"

namespace testsupport {

struct TapTargetRules {
  float minimumMm = 9;                  // short side
  float dpi = engine::Screen::dpi();    // the layout style's density
};

std::vector<std::string> TapTargetViolations(const TapTargetRules& rules = {});
// The objects the check looks at, in tree order (for a test of a screen's own controls).
std::vector<engine::GameObject*> TappableObjects();

}  // namespace testsupport
