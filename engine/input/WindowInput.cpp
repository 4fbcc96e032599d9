#include "engine/input/WindowInput.h"

#include <algorithm>
#include "engine/core/StaticState.h"


namespace engine {

namespace {

struct State {
  Vector2 screen{1920, 1080};
  bool pinching = false;
  Vector2 centre;  // the point the second finger mirrors the first about
  Vector2 fingerA;  // the mouse
  Vector2 side{1, 0};  // from the centre towards the first finger, while they are apart
};

State& In() {
  static State state;
  return state;
}

Vector2 Mirror(Vector2 p) { return In().centre * 2.0f - p; }

// Where the first finger touches for the mouse at `p`. Two fingers cannot pass through each other:
// a mouse moved past the centre would cross them and spread them again, so one pinch would close
// and then open. They stop where they meet, until the mouse comes back out on their side.
Vector2 Touched(Vector2 p) {
  State& s = In();
  const Vector2 v = p - s.centre;
  if (Vector2::Dot(v, s.side) >= WindowInput::kClosestSpan / 2) {
    s.side = v.Normalized();
    return p;
  }
  return s.centre + s.side * (WindowInput::kClosestSpan / 2);
}

}  // namespace

void WindowInput::SetScreenSize(int width, int height) {
  In().screen = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

Vector2 WindowInput::FromTopLeft(Vector2 p) { return {p.x, In().screen.y - 1 - p.y}; }

void WindowInput::MouseMoved(Vector2 topLeft, KeyModifiers mods) {
  Vector2 p = FromTopLeft(topLeft);
  State& s = In();
  if (s.pinching) {
    if (mods.shift) s.centre += p - s.fingerA;
    s.fingerA = p;
    const Vector2 a = Touched(p);
    UiInput::TouchMove(kSimulatedFingerA, a);
    UiInput::TouchMove(kSimulatedFingerB, Mirror(a));
    return;
  }
  UiInput::MouseMove(p);
}

void WindowInput::MouseButton(int button, bool down, Vector2 topLeft, KeyModifiers mods) {
  Vector2 p = FromTopLeft(topLeft);
  State& s = In();
  if (button == 0 && down && mods.ctrl && !s.pinching) {
    s.pinching = true;
    s.fingerA = p;
    s.centre = p - Vector2{kPinchSpan / 2, 0};
    s.side = {1, 0};
    UiInput::TouchDown(kSimulatedFingerA, p);
    UiInput::TouchDown(kSimulatedFingerB, Mirror(p));
    return;
  }
  if (button == 0 && !down && s.pinching) {
    s.pinching = false;
    const Vector2 a = Touched(p);
    UiInput::TouchUp(kSimulatedFingerA, a);
    UiInput::TouchUp(kSimulatedFingerB, Mirror(a));
    return;
  }
  UiInput::MouseButton(button, down, p);
}

void WindowInput::Wheel(Vector2 notches) { UiInput::MouseWheel(notches); }

void WindowInput::Finger(std::int64_t finger, int phase, Vector2 fraction) {
  const Vector2& size = In().screen;
  Vector2 topLeft{std::clamp(fraction.x, 0.0f, 1.0f) * size.x, std::clamp(fraction.y, 0.0f, 1.0f) * size.y};
  topLeft = {std::min(topLeft.x, size.x - 1), std::min(topLeft.y, size.y - 1)};
  Vector2 p = FromTopLeft(topLeft);
  switch (phase) {
    case kDown: UiInput::TouchDown(finger, p); break;
    case kMove: UiInput::TouchMove(finger, p); break;
    default: UiInput::TouchUp(finger, p); break;
  }
}

void WindowInput::EditKey(Key key, KeyModifiers mods) { UiInput::KeyPress(key, mods.ctrl, mods.shift); }

void WindowInput::Text(std::string utf8) {
  if (!utf8.empty()) UiInput::Text(std::move(utf8));
}

void WindowInput::Focus(bool focused) {
  // The toolkit releases every open pointer on focus loss, the simulated pair included.
  if (!focused) In().pinching = false;
  UiInput::FocusChanged(focused);
}

Event<int>& WindowInput::FunctionKeyPressed() {
  static Event<int> pressed;
  return pressed;
}

bool WindowInput::pinching() { return In().pinching; }

void WindowInput::Reset() {
  Vector2 screen = In().screen;
  In() = {};
  In().screen = screen;
}

}  // namespace engine

namespace {
const engine::StaticState::Registrar kRegistered("input.window", [] { engine::WindowInput::Reset(); });
}  // namespace
