#pragma once
// The screen the canvases fill: pixel size, density and safe area. The device layer sets it
// (and again on every window resize); tests set it directly.
#include "engine/core/Vector.h"

namespace engine {

struct ScreenMetrics {
  int width = 1920;       // pixels
  int height = 1080;      // pixels
  float dpi = 0;          // 0: unknown
  Rect safeArea{0, 0, 1920, 1080};  // pixels from the bottom-left
};

class ScreenInfo {
public:
  static const ScreenMetrics& Current();
  // Replaces the metrics; an empty safe area becomes the whole screen.
  static void Set(const ScreenMetrics& metrics);
  static void SetSize(int width, int height);
  static float width() { return static_cast<float>(Current().width); }
  static float height() { return static_cast<float>(Current().height); }
  static Vector2 size() { return {width(), height()}; }
};

}  // namespace engine
