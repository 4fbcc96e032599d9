#pragma once
// Internal: the injected input between the input layer and the event system (not for other layers).
#include <cstdint>
#include <vector>

#include "engine/ui/UiInput.h"

namespace engine::detail {

struct TouchState {
  std::int64_t finger = 0;
  int id = 0;
  Vector2 position;
  bool pressed = false;   // went down since the last input step
  bool released = false;  // went up since the last input step
};

struct MouseButtonState {
  bool down = false;
  bool pressed = false;
  bool released = false;
  Vector2 pressAt, releaseAt;
};

struct InputState {
  Vector2 mouse;
  bool mousePresent = true;
  MouseButtonState buttons[3];
  Vector2 wheel;
  std::vector<TouchState> touches;   // live touches, any order
  std::vector<int> focusChanges;     // 1 gained, 0 lost, in order
  std::vector<KeyboardEvent> keyboard;
  bool textInput = false;
  // Polling results of the last input step.
  bool primaryHeld = false, primaryDown = false, primaryUp = false;
  std::vector<TouchPoint> touchPoints;
};

InputState& Input();

}  // namespace engine::detail
