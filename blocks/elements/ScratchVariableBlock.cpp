#include "blocks/elements/ScratchVariableBlock.h"

#include "engine/scene/GameObject.h"
#include "ui/drawing/PolygonLine.h"

namespace {
engine::RectTransform* OwnRect(const engine::Component& c) { return c.gameObject()->rectTransform<engine::RectTransform>(); }
}  // namespace

const std::vector<engine::Ref<engine::Graphic>>& ScratchVariableBlock::Graphics() {
  // Looked up once the template has given the rectangles (not before they are set).
  if (!graphicsFound_ && (left || right || center)) {
    graphicsFound_ = true;
    for (const auto* part : {&left, &right, &center})
      if (engine::RectTransform* r = part->Get())
        if (auto* g = r->gameObject()->GetComponent<engine::Graphic>()) graphics_.emplace_back(g);
  }
  return graphics_;
}

void ScratchVariableBlock::SetColor(engine::Color c) {
  color_ = c;
  for (const auto& g : Graphics())
    if (engine::Graphic* graphic = g.Get()) graphic->SetColor(c);
}

void ScratchVariableBlock::Refresh() {
  engine::RectTransform* own = OwnRect(*this);
  if (own == nullptr) return;
  float h = own->rect().height;
  using Axis = engine::RectTransform::Axis;
  // A refresh may come before the template has given the ends (see Graphics).
  if (auto* l = left.Get()) l->SetSizeWithCurrentAnchors(Axis::Horizontal, h / 2);
  if (auto* r = right.Get()) r->SetSizeWithCurrentAnchors(Axis::Horizontal, h / 2);
  // Stretched across the block, the centre is h narrower: the two ends take that room.
  if (auto* c = center.Get()) c->SetSizeDelta({-h, c->sizeDelta().y});
}

std::vector<engine::Vector2> ScratchBooleanBlock::Hexagon(float w, float h) {
  return {{h / 2 - w / 2, -h / 2}, {-w / 2, 0}, {h / 2 - w / 2, h / 2},
          {w / 2 - h / 2, h / 2},  {w / 2, 0},  {w / 2 - h / 2, -h / 2}};
}

void ScratchBooleanBlock::Refresh() {
  engine::RectTransform* own = OwnRect(*this);
  if (own == nullptr) return;
  engine::Rect r = own->rect();
  std::vector<engine::Vector2> points = Hexagon(r.width, r.height);
  if (PolygonLine* b = body.Get()) b->SetPoints(points);
  if (PolygonLine* b = border.Get()) b->SetPoints(points);
}
