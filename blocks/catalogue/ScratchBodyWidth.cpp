#include "blocks/catalogue/ScratchBodyWidth.h"

#include <algorithm>
#include <vector>

#include "blocks/elements/ScratchElement.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace {
// The rows of `body`: its element's, or, on a palette picture (whose element is gone), the
// children that carry a ScratchBodyWidth.
std::vector<engine::RectTransform*> Rows(engine::GameObject& body) {
  std::vector<engine::RectTransform*> rows;
  if (auto* element = body.GetComponent<ScratchElement>()) {
    for (const auto& row : element->content)
      if (auto* rect = row.Get() ? row.Get()->rectTransform<engine::RectTransform>() : nullptr) rows.push_back(rect);
    return rows;
  }
  for (int i = 0; i < body.transform().childCount(); ++i) {
    engine::GameObject* child = body.transform().GetChild(i)->gameObject();
    if (auto* rect = child->GetComponent<ScratchBodyWidth>() ? child->rectTransform<engine::RectTransform>() : nullptr) rows.push_back(rect);
  }
  return rows;
}

void FitTo(engine::GameObject& body, const std::vector<engine::RectTransform*>& rows) {
  float width = ScratchBodyWidth::MinWidth;
  for (const engine::RectTransform* rect : rows) width = std::max(width, rect->rect().width);
  if (auto* own = body.rectTransform<engine::RectTransform>()) own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

}  // namespace

void ScratchBodyWidth::Fit(ScratchElement& block) { FitTo(*block.gameObject(), Rows(*block.gameObject())); }

void ScratchBodyWidth::Measure(engine::GameObject& body) {
  const auto rows = Rows(body);
  for (engine::RectTransform* rect : rows) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  FitTo(body, rows);
}

void ScratchBodyWidth::LayOut(ScratchElement& block) {
  for (const auto& row : block.content) {
    engine::GameObject* o = row.Get();
    auto* rect = o ? o->rectTransform<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Its parts counted when the row's own layout did, on a canvas that measures its texts and
    // pictures (a block made off every canvas, to be carried out of the palette, is not).
    auto* group = o->GetComponent<engine::LayoutGroup>();
    if (auto* width = o->GetComponent<ScratchBodyWidth>())
      width->laidOut_ = group && group->isActiveAndEnabled() && engine::Canvas::Of(o) != nullptr;
  }
}

void ScratchBodyWidth::Start() {
  if (laidOut_) return;
  if (engine::GameObject* body = gameObject()->parent()) Measure(*body);
}

void ScratchBodyWidth::OnRectTransformDimensionsChange() {
  if (engine::GameObject* body = gameObject()->parent()) FitTo(*body, Rows(*body));
}
