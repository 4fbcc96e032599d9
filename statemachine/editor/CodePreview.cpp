#include "statemachine/editor/CodePreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/State.h"
#include "ui/editor/Preview.h"

namespace CodePreview {

std::vector<std::uint8_t> Render(const std::vector<engine::GameObject*>& hide) {
  const auto screen = editor::DrawScreenWithout(hide, engine::Color{0, 0, 0, 0});
  if (!screen) {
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
  const engine::Bitmap cut = editor::CutScreen(*screen, cx - half, cy - half, cx + half, cy + half);
  if (cut.empty()) return {};
  return engine::ImageCodec::EncodePng(cut);
}

}  // namespace CodePreview
