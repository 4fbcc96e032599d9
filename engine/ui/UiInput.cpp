/*
 * Collects injected input in one shared InputState and lets callers poll it. Mouse and touch calls
 * store positions and latch presses and releases, while focus changes and keyboard events are
 * queued in call order. The primary-button flags and touch points returned by the getters are not
 * computed here, so they stay as they were until other code updates that state. The clipboard
 * keeps its own separate state and goes through the installed functions when there are any.
 */
#include "engine/ui/UiInput.h"

#include <algorithm>

#include "engine/ui/InputState.h"
#include "engine/core/StaticState.h"


namespace engine {

namespace detail {
// Built on first use, so code that runs during static initialisation can already reach it.
InputState& Input() {
  static InputState state;
  return state;
}
}  // namespace detail

using detail::Input;

void UiInput::MouseMove(Vector2 position) { Input().mouse = position; }

void UiInput::MouseButton(int button, bool down, Vector2 position) {
  // An unknown button is dropped whole, so its position does not move the mouse either.
  if (button < 0 || button > 2) return;
  auto& b = Input().buttons[button];
  Input().mouse = position;
  // Only a change of state latches an edge. A press and release in quick succession leave both
  // flags set with down false, so a fast click is not lost, and a repeated down keeps the first
  // pressAt.
  if (down && !b.down) {
    b.pressed = true;
    b.pressAt = position;
  } else if (!down && b.down) {
    b.released = true;
    b.releaseAt = position;
  }
  b.down = down;
}

void UiInput::MouseWheel(Vector2 notches) { Input().wheel += notches; }
void UiInput::SetMousePresent(bool present) { Input().mousePresent = present; }

void UiInput::TouchDown(std::int64_t finger, Vector2 position) {
  auto& touches = Input().touches;
  for (auto& t : touches)
    if (t.finger == finger && !t.released) return;  // already down
  // Lowest id not held by a live touch.
  int id = 0;
  while (std::any_of(touches.begin(), touches.end(), [id](const detail::TouchState& t) { return t.id == id; })) ++id;
  // With ids 0 and 2 in the list the new touch gets 1. A released touch still in the list keeps
  // its id taken.
  touches.push_back({finger, id, position, true, false});
}

void UiInput::TouchMove(std::int64_t finger, Vector2 position) {
  for (auto& t : Input().touches)
    if (t.finger == finger && !t.released) t.position = position;
}

void UiInput::TouchUp(std::int64_t finger, Vector2 position) {
  for (auto& t : Input().touches)
    if (t.finger == finger && !t.released) {
      t.position = position;
      // Marked, not erased, so the release can still be seen. The same finger may then go down
      // again as a new entry.
      t.released = true;
    }
}

// Queued rather than overwritten, so losing and regaining focus in quick succession leaves both
// changes, in order.
void UiInput::FocusChanged(bool focused) { Input().focusChanges.push_back(focused ? 1 : 0); }

void UiInput::Text(std::string utf8) {
  KeyboardEvent e;
  e.text = std::move(utf8);
  Input().keyboard.push_back(std::move(e));
}

void UiInput::KeyPress(Key key, bool ctrl, bool shift) {
  KeyboardEvent e;
  e.key = key;
  e.ctrl = ctrl;
  e.shift = shift;
  Input().keyboard.push_back(std::move(e));
}

const std::vector<KeyboardEvent>& UiInput::keyboardEvents() { return Input().keyboard; }

bool UiInput::PrimaryHeld() { return Input().primaryHeld; }
bool UiInput::PrimaryDown() { return Input().primaryDown; }
bool UiInput::PrimaryUp() { return Input().primaryUp; }
const std::vector<TouchPoint>& UiInput::touches() { return Input().touchPoints; }
Vector2 UiInput::mousePosition() { return Input().mouse; }
bool UiInput::textInputActive() { return Input().textInput; }
void UiInput::SetTextInputActive(bool active) { Input().textInput = active; }
// Replaces the whole state, including mouse presence and the text input flag. The clipboard is
// left alone.
void UiInput::Reset() { Input() = {}; }

namespace {
struct ClipboardBackend {
  std::string text;
  std::function<std::string()> get;
  std::function<void(const std::string&)> set;
};
ClipboardBackend& Board() {
  static ClipboardBackend b;
  return b;
}
}  // namespace

// An installed getter wins over the text in memory. Get and Set each test their own function, so
// install both or neither.
std::string Clipboard::Get() { return Board().get ? Board().get() : Board().text; }
void Clipboard::Set(const std::string& text) {
  if (Board().set) Board().set(text);
  else Board().text = text;
}
void Clipboard::Install(std::function<std::string()> get, std::function<void(const std::string&)> set) {
  Board().get = std::move(get);
  Board().set = std::move(set);
}

}  // namespace engine

namespace {
const engine::StaticState::Registrar kRegistered("ui.input", [] { engine::UiInput::Reset(); });
}  // namespace
