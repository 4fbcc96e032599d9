#include "blocks/catalogue/ScratchBodyWidth.h"

#include <algorithm>

#include "blocks/elements/ScratchElement.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

void ScratchBodyWidth::Fit(ScratchElement& block) {
  float width = MinWidth;
  for (const auto& row : block.content)
    if (auto* rect = row.Get() ? row.Get()->rectTransform<engine::RectTransform>() : nullptr) width = std::max(width, rect->rect().width);
  if (auto* body = block.gameObject()->rectTransform<engine::RectTransform>())
    body->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

void ScratchBodyWidth::Measure(ScratchElement& block) {
  for (const auto& row : block.content)
    if (auto* rect = row.Get() ? row.Get()->rectTransform<engine::RectTransform>() : nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  Fit(block);
}

void ScratchBodyWidth::Start() {
  engine::GameObject* parent = gameObject()->parent();
  if (auto* block = parent ? parent->GetComponent<ScratchElement>() : nullptr) Measure(*block);
}

void ScratchBodyWidth::OnRectTransformDimensionsChange() {
  engine::GameObject* parent = gameObject()->parent();
  if (auto* block = parent ? parent->GetComponent<ScratchElement>() : nullptr) Fit(*block);
}
