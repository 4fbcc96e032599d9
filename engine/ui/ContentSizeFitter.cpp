/*
 * Resizes an object's rectangle from its layout sizes or from an aspect ratio. ContentSizeFitter's
 * SetDirty only marks the rectangle for a layout rebuild, and Fit does the sizing, one axis per
 * call. AspectRatioFitter goes without a rebuild request and resizes at once, also when told that
 * the rectangle's dimensions changed.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

namespace {
void MarkOwn(Component& c) {
  if (RectTransform* r = RectOf(c.gameObject())) LayoutRebuilder::MarkLayoutForRebuild(r);
}
}  // namespace

void ContentSizeFitter::SetDirty() {
  if (isActiveAndEnabled()) MarkOwn(*this);
}

void ContentSizeFitter::Fit(int axis) {
  RectTransform* r = RectOf(gameObject());
  FitMode m = fit_[axis];
  if (!r || m == FitMode::Unconstrained) return;
  float size = m == FitMode::MinSize ? LayoutUtility::GetMinSize(*r, axis) : LayoutUtility::GetPreferredSize(*r, axis);
  r->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void AspectRatioFitter::SetDirty() {
  if (isActiveAndEnabled()) UpdateRect();
}

void AspectRatioFitter::OnRectTransformDimensionsChange() {
  if (!updating_) UpdateRect();
}

void AspectRatioFitter::UpdateRect() {
  RectTransform* r = RectOf(gameObject());
  // `!(ratio_ > 0)` also rejects NaN. `updating_` keeps the size changes below from re-entering
  // through OnRectTransformDimensionsChange.
  if (!r || !isActiveAndEnabled() || updating_ || !(ratio_ > 0) || !std::isfinite(ratio_)) return;
  updating_ = true;
  RectTransform* parent = r->parentRect();
  Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
  switch (mode_) {
    case AspectMode::None: break;
    case AspectMode::HeightControlsWidth:
      r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r->rect().height * ratio_);
      break;
    case AspectMode::WidthControlsHeight:
      r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r->rect().width / ratio_);
      break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      r->SetAnchors({0, 0}, {1, 1});
      r->SetAnchoredPosition({0, 0});
      // Width from the height, or height from the width, whichever fits (or covers) the parent.
      bool heightLimited = (parentSize.y * ratio_ < parentSize.x) != (mode_ == AspectMode::FitInParent);
      // With anchors stretched to the parent, the size delta is the difference from the parent's
      // size. Parent 200x100, ratio 1: fitting takes sd.x = 100 - 200 = -100, giving 100x100;
      // enveloping takes sd.y = 200 - 100 = 100, giving 200x200.
      Vector2 sd{0, 0};
      if (heightLimited) sd.y = parentSize.x / ratio_ - parentSize.y;
      else sd.x = parentSize.y * ratio_ - parentSize.x;
      r->SetSizeDelta(sd);
      break;
    }
  }
  updating_ = false;
}

}  // namespace engine
