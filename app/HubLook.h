#pragma once
// Measures the hub's builders share, in millimetres (kit::Theme has the app-wide ones). A phone
// held sideways is short (under 80 mm): the hub packs tighter there.
#include "engine/scene/GameObject.h"
#include "ui/kit/Density.h"
#include "ui/kit/Theme.h"

namespace hublook {
inline constexpr int PageCount = 5;        // connection, workshops, and the editors' three project pages
inline constexpr float TabHeightMm = 9.5f; // a tab; the chosen one is drawn 1.4 times larger
inline constexpr float TabWidthMm = 22;    // at most
inline constexpr float ChosenTabScale = 1.4f;
inline constexpr float RowMm = 12.5f;      // a device row: the connection page's main action
inline constexpr int NameLimit = 16;       // characters the robot keeps of a name

inline bool Compact(const engine::GameObject* object) {
  const float height = kit::ScreenMm(object).y;
  return height > 0 && height < 80;
}
// The navigation bar; banners slide in below it.
inline float BarMm(const engine::GameObject* object) { return Compact(object) ? 13.f : 15.f; }
// Between a page's edge and its cards, and inside the cards.
inline float MarginMm(const engine::GameObject* object) { return Compact(object) ? 2.5f : kit::Size::MarginMm; }
}  // namespace hublook
