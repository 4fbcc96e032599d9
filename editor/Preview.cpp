/*
 * Draws the screen with chosen objects switched off and cuts a pixel box out of a finished
 * picture. The handle overload only unwraps its references and passes them to the pointer
 * overload, which hides, renders and restores within one call. Cutting is a separate step that
 * takes a finished bitmap.
 */
#include "editor/Preview.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Offscreen.h"
#include "engine/scene/GameObject.h"

namespace editor {

std::optional<engine::Bitmap> DrawScreenWithout(const std::vector<engine::GameObject*>& hide, engine::Color clear) {
  std::vector<engine::GameObject*> hidden;
  // Only objects active themselves are remembered, so one that was already inactive is not
  // switched on afterwards; null entries are passed over.
  for (engine::GameObject* o : hide)
    if (o && o->activeSelf()) {
      o->SetActive(false);
      hidden.push_back(o);
    }
  auto screen = engine::Offscreen::RenderScreen(clear);
  // Restoring comes before the result is examined, so a failed drawing also brings the objects
  // back.
  for (engine::GameObject* o : hidden) o->SetActive(true);
  if (!screen || screen->empty()) return std::nullopt;
  return screen;
}

std::optional<engine::Bitmap> DrawScreenWithout(const std::vector<engine::Ref<engine::GameObject>>& hide, engine::Color clear) {
  std::vector<engine::GameObject*> objects;
  for (const auto& r : hide) objects.push_back(r.Get());
  return DrawScreenWithout(objects, clear);
}

engine::Bitmap CutScreen(const engine::Bitmap& screen, float x0, float y0, float x1, float y1) {
  // The box is rounded outward: x from 10.2 to 19.5 gives left 10 and right 20, ten columns. The
  // far edges are clamped from the near ones up, so the size is never negative.
  const int left = std::clamp(static_cast<int>(std::floor(x0)), 0, screen.width);
  const int bottom = std::clamp(static_cast<int>(std::floor(y0)), 0, screen.height);
  const int right = std::clamp(static_cast<int>(std::ceil(x1)), left, screen.width);
  const int top = std::clamp(static_cast<int>(std::ceil(y1)), bottom, screen.height);
  engine::Bitmap cut(right - left, top - bottom);
  for (int y = 0; y < cut.height; ++y)
    for (int x = 0; x < cut.width; ++x) cut.Set(x, cut.height - 1 - y, screen.AtScreen(left + x, bottom + y));
  return cut;
}

}  // namespace editor
