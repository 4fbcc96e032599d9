#pragma once
// SdlInput: SDL's events to the engine's input model (engine/input), with no meaning of its own:
// mouse, wheel, touches, editing keys, text input, focus, the tilt keys, and motion sensors when
// SDL finds any. Mouse events SDL makes up from touches are dropped, so a finger is never also
// the mouse.
//
// Tilt stand-in keys: the keypad's 8, 2, 4, 6 (forward, back, left, right) and 5 (level), or Alt
// with the arrow keys and Alt+0.
#include <SDL.h>

#include <optional>

#include "engine/input/TiltStandIn.h"
#include "engine/ui/UiInput.h"

namespace engine {

class SdlInput {
public:
  // Handles every pending event; false once the window was closed or the app asked to quit.
  static bool Pump();
  // One event; false for a quit request.
  static bool Handle(const SDL_Event& event);
  // True once after the window was uncovered or resized: its last picture must be shown again.
  static bool TakeExposed();
  // Starts or stops SDL's text input (and on-screen keyboard) as the toolkit asks.
  static void SyncTextInput();
  // Opens the first accelerometer and gyroscope SDL reports; false when there is none.
  static bool OpenSensors();
  static void CloseSensors();

  static std::optional<Key> EditKeyOf(SDL_Keycode key, Uint16 mod);
  static std::optional<TiltKey> TiltKeyOf(SDL_Keycode key, Uint16 mod);
};

}  // namespace engine
