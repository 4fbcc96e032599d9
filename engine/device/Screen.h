#pragma once
// Screen: the display's size, density and safe area, full-screen mode and sleep.
//
// The window sets the metrics when it opens and on every resize; headless runs and tests set them
// directly (default: a 1920 × 1200 tablet at 320 dpi). Pixels, origin bottom-left, y up, as the
// toolkit counts. Main thread.
#include "engine/core/Vector.h"

namespace engine {

enum class SleepTimeout {
  NeverSleep,     // keep the screen awake (a run, an upload)
  SystemSetting,  // the system's own screen saver rules
};

class Screen {
public:
  static int width();
  static int height();
  // Dots per inch; 0 when unknown.
  static float dpi();
  // The part of the screen no notch, rounded corner or system bar covers; the whole screen unless set.
  static Rect safeArea();
  static bool fullScreen();
  static SleepTimeout sleepTimeout();

  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect area);
  // Back to "the whole screen".
  static void ClearSafeArea();
  // Switches through the device backend.
  static void SetFullScreen(bool on);
  // Keeps the screen awake or gives sleep back to the system (through the device backend).
  static void SetSleepTimeout(SleepTimeout timeout);
};

}  // namespace engine
