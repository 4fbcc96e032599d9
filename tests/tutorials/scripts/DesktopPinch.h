#pragma once
// A pinch as the desktop stands in for two fingers: Ctrl held with the mouse pressed at `at`
// (screen pixels, origin bottom-left) and moved `dx` pixels in `steps` frames; the second finger
// mirrors it. `frames(n)` lets n frames run.
#include <functional>

#include "engine/core/Vector.h"
#include "engine/input/WindowInput.h"

namespace tutorialplay {

inline void DesktopPinch(engine::Vector2 at, float dx, int screenWidth, int screenHeight, const std::function<void(int)>& frames,
                         int steps = 10) {
  engine::WindowInput::SetScreenSize(screenWidth, screenHeight);
  const engine::Vector2 topLeft{at.x, static_cast<float>(screenHeight) - at.y};
  engine::WindowInput::MouseButton(0, true, topLeft, {.ctrl = true});
  frames(1);
  for (int i = 1; i <= steps; ++i) {
    engine::WindowInput::MouseMoved(topLeft + engine::Vector2{dx * static_cast<float>(i) / static_cast<float>(steps), 0}, {.ctrl = true});
    frames(1);
  }
  engine::WindowInput::MouseButton(0, false, topLeft + engine::Vector2{dx, 0}, {.ctrl = true});
  frames(2);
}

}  // namespace tutorialplay
