/*
 * The Apply methods push a component's stored fields into the engine component that does the work
 * on the same object. Where that target has to be looked up, a missing one turns the call into a
 * no-op. ElementStyle writes nothing itself: it passes the call on to the elements below it, so
 * one style name can stand in for another.
 */
#include "ui/layout/Element.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zukiworks::Layout {

void ElementAspectRatio::Apply() {
  if (auto* f = gameObject()->GetComponent<engine::AspectRatioFitter>()) {
    f->SetAspectMode(aspectMode);
    f->SetAspectRatio(aspectRatio);
  }
}

void ElementGridLayout::Apply() {
  if (auto* g = gameObject()->GetComponent<engine::GridLayoutGroup>()) {
    g->SetPadding(padding);
    g->SetCellSize(cellSize);
    g->SetSpacing(spacing);
    g->SetConstraintCount(constraintCount);
  }
}

void ElementLayout::Apply() {
  if (auto* g = gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) {
    g->SetPadding(padding);
    g->SetSpacing(spacing);
  }
}

void ElementText::Apply() {
  if (auto* t = gameObject()->GetComponent<engine::Text>()) {
    t->SetFont(font);
    t->SetFontSize(fontSize);
    t->SetLineSpacing(lineSpacing);
  }
}

void ElementTransform::Apply() {
  auto* r = gameObject()->rectTransform<engine::RectTransform>();
  if (!r) return;
  r->SetAnchorMin(anchorMin);
  r->SetAnchorMax(anchorMax);
  r->SetPivot(pivot);
  r->SetAnchoredPosition(position);
  r->SetSizeDelta(sizeDelta);
  r->SetLocalScale(scale);
}

void ElementTransform3D::Apply() {
  transform().SetLocalPosition(localPosition);
  transform().SetLocalRotation(localRotation);
  transform().SetLocalScale(localScale);
}

void ElementParentRefresher::Apply() {
  if (auto* r = gameObject()->rectTransform<engine::RectTransform>()) engine::LayoutRebuilder::RebuildLayout(r);
}

void ElementStyle::Apply() {
  // Skipping itself matters because a style of "always" matches every name, and this element would
  // then call itself without end. With replaceWith "compact", the elements styled "compact" or
  // "always" are applied.
  for (Element* e : gameObject()->GetComponentsInChildren<Element>())
    if (e != this && e->enabled() && e->IsStyleApplied(replaceWith)) e->Apply();
}

}  // namespace Zukiworks::Layout
