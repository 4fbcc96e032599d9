#pragma once
// LayoutGroup : Component — base of the groups that place their children.
//
// Groups drive children: every pass writes anchors (0, 1), the anchored position and, when
// controlling size, the size delta; code writes to them are overwritten. Groups read child
// sizes without the child's scale. Inactive and ignore-layout children are skipped.
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup, public IRectTransformListener {
public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; SetDirty(); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; SetDirty(); }

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_.x; }
  float preferredWidth() const override { return totalPreferred_.x; }
  float flexibleWidth() const override { return totalFlexible_.x; }
  float minHeight() const override { return totalMin_.y; }
  float preferredHeight() const override { return totalPreferred_.y; }
  float flexibleHeight() const override { return totalFlexible_.y; }

  void OnRectTransformDimensionsChange() override { SetDirty(); }
  // Marks the group's layout root for the next pass.
  void SetDirty();

protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnTransformChildrenChanged() override { SetDirty(); }
  void OnTransformParentChanged() override { SetDirty(); }

  RectTransform& rect() const { return *RectOf(gameObject()); }
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  // Alignment fraction on an axis: 0 left or top, 0.5 middle, 1 right or bottom.
  float AlignmentOnAxis(int axis) const;
  // Padding start plus the surplus over `requiredWithoutPadding` times the alignment.
  float StartOffset(int axis, float requiredWithoutPadding) const;
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float totalMin(int axis) const { return axis == 0 ? totalMin_.x : totalMin_.y; }
  float totalPreferred(int axis) const { return axis == 0 ? totalPreferred_.x : totalPreferred_.y; }
  float totalFlexible(int axis) const { return axis == 0 ? totalFlexible_.x : totalFlexible_.y; }
  // Places a child at distance `pos` from the start edge (left, or top) with `size`.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  // The same, keeping the child's size delta.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;
  Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

// Horizontal and vertical groups: padding, spacing, alignment, control child size, force expand.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; SetDirty(); }
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandWidth(bool v) { forceExpand_[0] = v; SetDirty(); }
  void SetChildForceExpandHeight(bool v) { forceExpand_[1] = v; SetDirty(); }
  bool childControlWidth() const { return control_[0]; }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlWidth(bool v) { control_[0] = v; SetDirty(); }
  void SetChildControlHeight(bool v) { control_[1] = v; SetDirty(); }

protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

private:
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
  float spacing_ = 0;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
