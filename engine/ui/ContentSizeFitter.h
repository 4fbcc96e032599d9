#pragma once
// ContentSizeFitter : Component — sizes its own rectangle to its layout's min or preferred size,
// per axis, in the layout pass (before the groups on the same rectangle place children).
#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutSelfController, public IRectTransformListener {
public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit() const { return fit_[0]; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetHorizontalFit(FitMode m) { fit_[0] = m; SetDirty(); }
  void SetVerticalFit(FitMode m) { fit_[1] = m; SetDirty(); }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

private:
  void Fit(int axis);
  void SetDirty();
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// AspectRatioFitter : Component — keeps its rectangle at `aspectRatio` (width ÷ height).
class AspectRatioFitter : public Component, public ILayoutSelfController, public IRectTransformListener {
public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  AspectMode aspectMode() const { return mode_; }
  void SetAspectMode(AspectMode m) { mode_ = m; SetDirty(); }
  float aspectRatio() const { return ratio_; }
  void SetAspectRatio(float r) { ratio_ = r; SetDirty(); }

  void SetLayoutHorizontal() override { UpdateRect(); }
  void SetLayoutVertical() override { UpdateRect(); }
  void OnRectTransformDimensionsChange() override;

protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnTransformParentChanged() override { SetDirty(); }

private:
  void UpdateRect();
  void SetDirty();
  AspectMode mode_ = AspectMode::None;
  float ratio_ = 1;
  bool updating_ = false;
};

}  // namespace engine
