/*
 * Holds sizes that code gives a rectangle by hand and reports them through the layout interfaces.
 * The setters share one compare-and-store helper, which requests a rebuild only when the value
 * differs; enabling, disabling and reparenting request one regardless.
 */
#pragma once
// LayoutElement : Component — explicit layout sizes (−1 = unset) at priority 1, and ignore-layout.
// Every setter dirties layout.
#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool v) { Set(ignoreLayout_, v); }
  float minWidth() const override { return minWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredWidth() const override { return preferredWidth_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }
  void SetMinWidth(float v) { Set(minWidth_, v); }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
  void SetLayoutPriority(int v) { Set(layoutPriority_, v); }

protected:
  void OnEnable() override { SetDirty(); }
  // SetDirty here has no enabled check, unlike the one in LayoutGroup, so the request still goes
  // out while the component is switched off.
  void OnDisable() override { SetDirty(); }
  void OnTransformParentChanged() override { SetDirty(); }

private:
  template <class T>
  void Set(T& field, T v) {
    if (field == v) return;
    field = v;
    SetDirty();
  }
  void SetDirty();
  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  // A LayoutGroup on the same object reports the default 0, so values set here win over the
  // group's.
  int layoutPriority_ = 1;
};

}  // namespace engine
