#pragma once
// The block editor's screen "scratch": the workspace with its zoom and scrolling, the top bar
// (back, zoom to full size, start and stop), the palette dock at the bottom, the keypad, the
// variable dialog and the long-press menus. Built in code from the screen kit.
#include <string_view>

namespace scratch {

inline constexpr std::string_view kScreenName = "scratch";

void BuildScratchScreen();
// Registers the screen under its name (main, and the tests).
void RegisterScratchScreen();

}  // namespace scratch
