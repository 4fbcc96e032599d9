#pragma once
// What the input layer (or a test) injects: mouse, touches, wheel, focus and keyboard. The event
// system consumes it in the frame's input step. Positions are pixels, origin bottom-left, y up.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

enum class Key { None, Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, Escape, Tab, A, C, V, X };

struct KeyboardEvent {
  std::string text;   // typed text (UTF-8) when key is None
  Key key = Key::None;
  bool ctrl = false;
  bool shift = false;
};

struct TouchPoint {
  int id = 0;          // the toolkit's id (lowest free from 0)
  Vector2 position;
  Vector2 delta;
  bool began = false;  // pressed this frame
  bool ended = false;  // released this frame
};

class UiInput {
public:
  // Mouse: buttons 0 left, 1 right, 2 middle.
  static void MouseMove(Vector2 position);
  static void MouseButton(int button, bool down, Vector2 position);
  static void MouseWheel(Vector2 notches);
  // No mouse (a touch screen): the mouse record is neither raycast nor hovering.
  static void SetMousePresent(bool present);
  // Touches, keyed by the device's finger id.
  static void TouchDown(std::int64_t finger, Vector2 position);
  static void TouchMove(std::int64_t finger, Vector2 position);
  static void TouchUp(std::int64_t finger, Vector2 position);
  // Application focus; the event system releases open pointers before the focus hooks run.
  static void FocusChanged(bool focused);
  // Keyboard, delivered to the selected object; unconsumed events are dropped after the frame's input step.
  static void Text(std::string utf8);
  static void KeyPress(Key key, bool ctrl = false, bool shift = false);
  static const std::vector<KeyboardEvent>& keyboardEvents();

  // Raw polling, unaffected by raycast filters (set by the input step).
  static bool PrimaryHeld();     // mouse button 0 or the first touch
  static bool PrimaryDown();     // went down this frame
  static bool PrimaryUp();       // went up this frame
  static const std::vector<TouchPoint>& touches();
  static Vector2 mousePosition();

  // Keyboard text entry wanted (an input field is being edited): the input layer starts or
  // stops the platform's text input (and on-screen keyboard) accordingly.
  static bool textInputActive();
  static void SetTextInputActive(bool active);

  // Forgets every pending and held input (tests).
  static void Reset();
};

// Clipboard: plain text; the platform layer installs its own get and set, otherwise it is kept in memory.
class Clipboard {
public:
  static std::string Get();
  static void Set(const std::string& text);
  static void Install(std::function<std::string()> get, std::function<void(const std::string&)> set);
};

}  // namespace engine
