#pragma once
// WindowInput: a window's events, in the platform's terms, to the toolkit's input (UiInput).
//
// The platform layer reports positions in pixels from the window's top-left corner (touches as
// fractions of the screen); this is the one place y is flipped to the toolkit's bottom-left
// origin. The mouse and each touch are separate pointers. A desktop has no second finger, so
// Ctrl with the left button makes two: one under the mouse, one mirrored about a point beside the
// press (pinch and twist); holding Shift as well moves that point with the mouse (pan). Like real
// fingers, the two never pass through each other.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/input/TiltStandIn.h"
#include "engine/ui/UiInput.h"

namespace engine {

struct KeyModifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

class WindowInput {
public:
  // Distance in pixels between the two simulated fingers when they touch down.
  static constexpr float kPinchSpan = 120;
  // The closest the two come: a pinch closed further holds them there (fingers do not cross).
  static constexpr float kClosestSpan = 24;
  // Finger ids of the simulated pair (far from any device's own finger ids).
  static constexpr std::int64_t kSimulatedFingerA = INT64_MIN + 1;
  static constexpr std::int64_t kSimulatedFingerB = INT64_MIN + 2;

  // The screen in pixels (the window sets it on opening and on resizes).
  static void SetScreenSize(int width, int height);
  // Pixel row from the top -> toolkit y from the bottom.
  static Vector2 FromTopLeft(Vector2 topLeft);

  static void MouseMoved(Vector2 topLeft, KeyModifiers mods = {});
  // button: 0 left, 1 right, 2 middle.
  static void MouseButton(int button, bool down, Vector2 topLeft, KeyModifiers mods = {});
  // Notches; y positive turns away from the user (shows earlier rows).
  static void Wheel(Vector2 notches);
  // Fractions 0..1 of the screen from its top-left corner.
  static void Finger(std::int64_t finger, int phase, Vector2 fraction);
  enum FingerPhase { kDown = 0, kMove = 1, kUp = 2 };

  // An editing key went down (repeats included); other keys arrive as Text.
  static void EditKey(Key key, KeyModifiers mods = {});
  static void Text(std::string utf8);
  static void Tilt(TiltKey key, bool down) { TiltStandIn::SetKey(key, down); }
  static void Focus(bool focused);
  // A function key F1..F12 went down (not its repeats), by its number; the toolkit leaves them
  // alone, so the app may give one a meaning of its own.
  static void FunctionKey(int number) { FunctionKeyPressed().Raise(number); }
  static Event<int>& FunctionKeyPressed();

  // The simulated pair is down.
  static bool pinching();
  static void Reset();
};

}  // namespace engine
