#pragma once
// Measures the hub's builders share, in millimetres (kit::Theme has the app-wide ones).
namespace hublook {
inline constexpr int PageCount = 5;         // connection, workshops, and the editors' three project pages
inline constexpr float BarMm = 15;         // the navigation bar; banners slide in below it
inline constexpr float TabHeightMm = 10;   // a tab; the chosen one is drawn 1.4 times larger
inline constexpr float TabWidthMm = 22;    // at most
inline constexpr float ChosenTabScale = 1.4f;
inline constexpr float MarkerMm = 1.2f;    // the underline's thickness
inline constexpr float RowMm = 12.5f;      // a device row: the connection page's main action
inline constexpr float NameLimit = 16;     // characters the robot keeps of a name
}  // namespace hublook
