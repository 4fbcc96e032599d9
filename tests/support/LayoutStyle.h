#pragma once
// The two layout styles every screen is checked in: a tablet and a phone. UseLayoutStyle sets the
// device's screen (engine::Screen, which the layout styles read) and the toolkit's (ScreenInfo,
// which the canvases fill) as the window does when it opens.
//
//   INSTANTIATE_TEST_SUITE_P(Styles, MyScreen, ::testing::ValuesIn(testsupport::kLayoutStyles),
//                            testsupport::LayoutStyleName);
#include <gtest/gtest.h>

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
// The two styles, and each on a screen of four fifths its pixels at the same size in millimetres:
// the canvas is then drawn at another scale than its units, as a window may be.
inline constexpr LayoutStyle kScaledLayoutStyles[] = {
    kTablet, kPhone, {"tablet-scaled", 1536, 960, 256}, {"phone-scaled", 1872, 864, 320}};

inline void UseLayoutStyle(const LayoutStyle& style) {
  engine::Screen::SetSize(style.width, style.height);
  engine::Screen::SetDpi(style.dpi);
  engine::Screen::ClearSafeArea();
  engine::ScreenInfo::Set({.width = style.width,
                           .height = style.height,
                           .dpi = style.dpi,
                           .safeArea = {0, 0, static_cast<float>(style.width), static_cast<float>(style.height)}});
}

// Test-name generator for suites instantiated over layout styles (a test name has no '-').
inline std::string LayoutStyleName(const ::testing::TestParamInfo<LayoutStyle>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

}  // namespace testsupport
