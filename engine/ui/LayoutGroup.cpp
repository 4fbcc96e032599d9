/*
 * Measures and places a group's children one axis at a time. The horizontal input step collects
 * the children that take part, and the later steps work on that list, so it has to run first.
 * CalcAlongAxis turns the children's sizes into the group's totals, and SetChildrenAlongAxis
 * shares out the group's actual size by those totals. Width is finished before height is measured.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

namespace {
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Put(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
}  // namespace

void LayoutGroup::SetDirty() {
  if (!isActiveAndEnabled()) return;
  if (RectTransform* r = RectOf(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(r);
}

void LayoutGroup::OnDisable() {
  // Marks directly, because SetDirty drops the request when the component no longer counts as
  // enabled.
  if (RectTransform* r = RectOf(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(r);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  GameObject* go = gameObject();
  for (int i = 0; i < go->childCount(); ++i) {
    GameObject* c = go->child(i);
    RectTransform* r = RectOf(c);
    if (!r || !c->activeInHierarchy() || LayoutUtility::IgnoresLayout(*r)) continue;
    rectChildren_.push_back(r);
  }
}

// Reads the enum as row times three plus column: 5 gives column 2, so 1 on x, and row 1, so 0.5 on
// y.
float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment_);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  float required = requiredWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = Get(rect().rect().size(), axis);
  // Negative when the content is too big, so centred content then spills over both ends. Size 100,
  // padding 10 + 10 and content 40 leave 40, and centring starts at 10 + 20 = 30.
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  Put(totalMin_, axis, min);
  Put(totalPreferred_, axis, preferred);
  Put(totalFlexible_, axis, flexible);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  Vector2 sd = child.sizeDelta();
  // Size goes in first, because the overload below reads it back for the pivot offset.
  Put(sd, axis, size);
  child.SetSizeDelta(sd);
  SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  Vector2 amin = child.anchorMin(), amax = child.anchorMax();
  // With both anchors on one edge, the size delta is the child's real size on this axis.
  Put(amin, axis, axis == 0 ? 0.0f : 1.0f);
  Put(amax, axis, axis == 0 ? 0.0f : 1.0f);
  child.SetAnchors(amin, amax);
  float size = Get(child.sizeDelta(), axis);
  float pivot = Get(child.pivot(), axis);
  Vector2 ap = child.anchoredPosition();
  // Y grows upwards, so distances from the top are negative: pos 10, size 40 and pivot 0.5 give
  // -30.
  Put(ap, axis, axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot));
  child.SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  if (!control_[axis]) {
    min = preferred = Get(child.sizeDelta(), axis);
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand_[axis]) flexible = std::fmax(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
  float tMin = padding, tPref = padding, tFlex = 0;
  // True on the cross axis, where children overlap in extent and the largest counts instead of the
  // sum.
  bool alongOther = isVertical != (axis == 1);
  const auto& children = rectChildren();
  for (RectTransform* child : children) {
    float mn, pr, fl;
    ChildSizes(*child, axis, mn, pr, fl);
    if (alongOther) {
      tMin = std::fmax(mn + padding, tMin);
      tPref = std::fmax(pr + padding, tPref);
      tFlex = std::fmax(fl, tFlex);
    } else {
      tMin += mn + spacing_;
      tPref += pr + spacing_;
      tFlex += fl;
    }
  }
  // Each child added a trailing gap, so one comes off; with no children there is none to remove.
  if (!alongOther && !children.empty()) {
    tMin -= spacing_;
    tPref -= spacing_;
  }
  tPref = std::fmax(tMin, tPref);
  SetLayoutInputForAxis(tMin, tPref, tFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = Get(rect().rect().size(), axis);
  bool alongOther = isVertical != (axis == 1);
  float align = AlignmentOnAxis(axis);
  float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
  const auto& children = rectChildren();
  if (alongOther) {
    float inner = size - padding;
    for (RectTransform* child : children) {
      float mn, pr, fl;
      ChildSizes(*child, axis, mn, pr, fl);
      // With inner 80 and preferred 50, a child gets 50, or 80 if flexible; a minimum of 90 still
      // wins and overflows.
      float required = Clamp(inner, mn, fl > 0 ? size : pr);
      float start = StartOffset(axis, required);
      if (control_[axis]) SetChildAlongAxis(*child, axis, start, required);
      else SetChildAlongAxis(*child, axis, start + (required - Get(child->sizeDelta(), axis)) * align);
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? this->padding().left : this->padding().top);
  float flexMultiplier = 0;
  float surplus = size - totalPreferred(axis);
  if (surplus > 0) {
    // Without flexible children the whole run shifts by the alignment; otherwise they split the
    // surplus by weight. Padding is subtracted because StartOffset adds it again.
    if (totalFlexible(axis) == 0) pos = StartOffset(axis, totalPreferred(axis) - padding);
    else if (totalFlexible(axis) > 0) flexMultiplier = surplus / totalFlexible(axis);
  }
  float minMaxLerp = 0;
  // Between the totals, children grow from minimum to preferred in step: totals 100 and 200 at
  // size 150 give 0.5, so a 20 to 60 child gets 40. Equal totals would divide by zero.
  if (totalMin(axis) != totalPreferred(axis))
    minMaxLerp = Clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
  for (RectTransform* child : children) {
    float mn, pr, fl;
    ChildSizes(*child, axis, mn, pr, fl);
    float childSize = LerpUnclamped(mn, pr, minMaxLerp) + fl * flexMultiplier;
    if (control_[axis]) SetChildAlongAxis(*child, axis, pos, childSize);
    else SetChildAlongAxis(*child, axis, pos + (childSize - Get(child->sizeDelta(), axis)) * align);
    pos += childSize + spacing_;
  }
}

}  // namespace engine
