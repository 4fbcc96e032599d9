/*
 * Keeps the display metrics and modes in one State that the getters read and the setters correct
 * before storing. Size, density and safe area are just recorded, while full screen and sleep are
 * also passed to the device backend, and only when the value changes.
 */
#include "engine/device/Screen.h"

#include <optional>

#include "engine/core/StaticState.h"
#include "engine/device/Device.h"

namespace engine {

namespace {
struct State {
  int width = 1920;
  int height = 1200;
  float dpi = 320;
  // Empty means the whole screen, so the area keeps following SetSize instead of freezing at an
  // old size.
  std::optional<Rect> safeArea;
  bool fullScreen = false;
  SleepTimeout sleep = SleepTimeout::SystemSetting;
};
State& S() {
  static State state;
  return state;
}
// Back to the default tablet; the backend's own full-screen mode is not touched.
const StaticState::Registrar kRegistered("device.screen", [] { S() = State{}; });
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
Rect Screen::safeArea() {
  return S().safeArea.value_or(Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height)));
}
bool Screen::fullScreen() { return S().fullScreen; }
SleepTimeout Screen::sleepTimeout() { return S().sleep; }

void Screen::SetSize(int width, int height) {
  // At least 1, so callers dividing by the width or height do not meet zero.
  S().width = width > 0 ? width : 1;
  S().height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 0; }
void Screen::SetSafeArea(Rect area) { S().safeArea = area; }
void Screen::ClearSafeArea() { S().safeArea.reset(); }

void Screen::SetFullScreen(bool on) {
  if (S().fullScreen == on) return;
  // Stored before the backend call, so a backend that asks fullScreen() during the switch gets the
  // new value.
  S().fullScreen = on;
  Device::Backend().SetFullScreen(on);
}

void Screen::SetSleepTimeout(SleepTimeout timeout) {
  if (S().sleep == timeout) return;
  S().sleep = timeout;
  Device::Backend().SetKeepAwake(timeout == SleepTimeout::NeverSleep);
}

}  // namespace engine
