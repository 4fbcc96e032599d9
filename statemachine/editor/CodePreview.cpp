#include "statemachine/editor/CodePreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Offscreen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/State.h"

namespace CodePreview {

std::vector<std::uint8_t> Render(const std::vector<engine::GameObject*>& hide) {
  std::vector<engine::GameObject*> hidden;
  for (engine::GameObject* o : hide)
    if (o && o->activeSelf()) {
      o->SetActive(false);
      hidden.push_back(o);
    }
  auto screen = engine::Offscreen::RenderScreen(engine::Color{0, 0, 0, 0});
  for (engine::GameObject* o : hidden) o->SetActive(true);
  if (!screen || screen->empty()) {
    engine::Log::Warning("code: no preview: the screen cannot be drawn offscreen");
    return {};
  }
  // The box of every state, loop members included; the point (0, 0) without states.
  const auto states = engine::Scene::FindObjectsOfType<State>();
  const float s = states.empty() ? 1.0f : CodeCanvas::Scale(states.front()->gameObject());
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool first = true;
  for (const State* state : states) {
    const engine::Vector3 p = state->transform().position();
    const auto* rect = state->gameObject()->rectTransform<engine::RectTransform>();
    const float r = (rect ? rect->rect().height / 2 : 80) * s;
    if (first) x0 = x1 = p.x, y0 = y1 = p.y, first = false;
    x0 = std::min(x0, p.x - r), x1 = std::max(x1, p.x + r);
    y0 = std::min(y0, p.y - r), y1 = std::max(y1, p.y + r);
  }
  if (states.empty()) x0 = x1 = screen->width / 2.0f, y0 = y1 = screen->height / 2.0f;
  const float half = s * 30 + std::max(x1 - x0, y1 - y0) / 2;
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const int left = std::clamp(static_cast<int>(std::floor(cx - half)), 0, screen->width);
  const int bottom = std::clamp(static_cast<int>(std::floor(cy - half)), 0, screen->height);
  const int right = std::clamp(static_cast<int>(std::ceil(cx + half)), left, screen->width);
  const int top = std::clamp(static_cast<int>(std::ceil(cy + half)), bottom, screen->height);
  engine::Bitmap cut(right - left, top - bottom);
  for (int y = 0; y < cut.height; ++y)
    for (int x = 0; x < cut.width; ++x) cut.Set(x, cut.height - 1 - y, screen->AtScreen(left + x, bottom + y));
  if (cut.empty()) return {};
  return engine::ImageCodec::EncodePng(cut);
}

}  // namespace CodePreview
