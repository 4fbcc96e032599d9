#pragma once
// SdlInput: SDL's events to the engine's input model (engine/input), with no meaning of its own:
// mouse, wheel, touches, editing keys, text input, focus, the tilt keys, and motion sensors when
// SDL finds any. Mouse events SDL makes up from touches are dropped, so a finger is never also
// the mouse.
//
// Tilt stand-in keys: the keypad's 8, 2, 4, 6 (forward, back, left, right) and 5 (level), or Alt
// with the arrow keys and Alt+0.
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/input/TiltStandIn.h"
#include "engine/ui/UiInput.h"

namespace engine {

class SdlInput {
public:
  // Handles every pending event; false once the window was closed or the app asked to quit.
  // With a watched connection SDL's own (costly) event gathering runs only when the connection has
  // something, SDL needs it for text input or sensors, or a few frames went by without it (SDL's
  // housekeeping: a quit signal, the screen saver).
  static bool Pump();
  // Watches the connection to the display server behind `window` (X11), so that a quiet frame
  // skips the gathering and a wait can end when input arrives; null or another backend: none.
  static void WatchWindow(SDL_Window* window);
  // Watches `fd` as the display connection (tests: a pipe); -1 stops watching.
  static void WatchConnection(int fd);
  // The frame loop's wait: sleeps up to `seconds`; after a frame that had no input it ends early,
  // returning true, as soon as the display connection has something, FrameDemand::Wake is called
  // or a signal arrives. Without a watched connection it just sleeps.
  static bool WaitForInput(double seconds);
  // Whether a connection is watched, so that WaitForInput ends at input however long it waits.
  static bool Watching();
  // Where the window shows the screen's picture (SdlWindow sets it): pointer positions arrive in
  // the screen's pixels through it. The default shows the screen one to one at the window's
  // top-left corner.
  struct PictureFit {
    float scale = 1;                 // window pixels per screen pixel
    float x = 0, y = 0;              // the picture's top-left corner in window pixels
    float pixelsPerPoint = 1;        // window pixels per unit of SDL's mouse positions
    float windowWidth = 0, windowHeight = 0;  // window pixels (0: fingers need no fitting)
    float screenWidth = 0, screenHeight = 0;  // the screen's pixels
  };
  static void SetPictureFit(PictureFit fit);
  // How many times SDL gathered events (tests, diagnostics).
  static std::int64_t gatherings();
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
