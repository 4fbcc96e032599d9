#pragma once
// The two layout styles every screen is checked in: a tablet and a phone. UseLayoutStyle sets the
// device's screen (engine::Screen, which the layout styles read) and the toolkit's (ScreenInfo,
// which the canvases fill) as the window does when it opens.
//
//   INSTANTIATE_TEST_SUITE_P(Styles, MyScreen, ::testing::ValuesIn(testsupport::kLayoutStyles),
//                            testsupport::LayoutStyleName);
#include <string>

#include "engine/device/Screen.h"
#include "engine/ui/ScreenInfo.h"

namespace testsupport {

struct LayoutStyle {
  const char* name;  // for file and test names
  int width;         // pixels
  int height;        // pixels
  float dpi;         // dots per inch
};

inline constexpr LayoutStyle kTablet{"tablet", 1920, 1200, 320};  // 7.1 inch diagonal: the large style
inline constexpr LayoutStyle kPhone{"phone", 2340, 1080, 400};    // 6.4 inch diagonal: the small style
inline constexpr LayoutStyle kLayoutStyles[] = {kTablet, kPhone};

inline void UseLayoutStyle(const LayoutStyle& style) {
  engine::Screen::SetSize(style.width, style.height);
  engine::Screen::SetDpi(style.dpi);
  engine::Screen::ClearSafeArea();
  engine::ScreenInfo::Set({.width = style.width,
                           .height = style.height,
                           .dpi = style.dpi,
                           .safeArea = {0, 0, static_cast<float>(style.width), static_cast<float>(style.height)}});
}

// Test-name generator for suites instantiated over kLayoutStyles.
template <class Info>
std::string LayoutStyleName(const Info& info) {
  return info.param.name;
}

}  // namespace testsupport
