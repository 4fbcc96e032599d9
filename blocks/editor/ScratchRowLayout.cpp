/*
 * Gives layout components to the rows and parts of a block that have none. `LayOutRows` visits the
 * script elements under the block, first their parts, then their rows, and `Fit` sets up each one.
 * Since objects that already have a layout group are passed over, a repeated call adds nothing
 * twice.
 */
#include "blocks/editor/ScratchRowLayout.h"

#include "blocks/elements/ScratchElement.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {
// A row, or a part, that sizes itself to what it holds, side by side.
void Fit(engine::GameObject* r, float spacing, bool sizeItself) {
      auto* group = r->AddComponent<engine::HorizontalLayoutGroup>();
      group->SetSpacing(spacing);
      group->SetChildAlignment(engine::TextAnchor::MiddleLeft);
      group->SetChildForceExpandWidth(false);
      group->SetChildForceExpandHeight(false);
      group->SetChildControlWidth(true);
      group->SetChildControlHeight(true);
      if (!sizeItself) return;  // a part takes its size from its row
      auto* fitter = r->AddComponent<engine::ContentSizeFitter>();
      fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
      fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
}
}  // namespace

void LayOutRows(engine::GameObject* block) {
  if (!block) return;
  for (ScratchElement* e : block->GetComponentsInChildren<ScratchElement>(true)) {
    // A part with its own `LayoutElement` already states its size, so it is left alone as well.
    for (const auto& [name, part] : e->Elements())
      if (engine::GameObject* p = part ? part->gameObject() : nullptr; p && !p->GetComponent<engine::LayoutGroup>() && !p->GetComponent<engine::LayoutElement>())
        Fit(p, 0, false);
    for (const auto& row : e->content)
      if (engine::GameObject* r = row.Get(); r && !r->GetComponent<engine::LayoutGroup>()) {
        Fit(r, 8, true);
        // With the pivot at the top left, a row that resizes to its content grows right and down,
        // and its left edge stays put.
        if (auto* rect = r->rectTransform<engine::RectTransform>()) rect->SetPivot({0, 1});
      }
  }
}
