#pragma once
// ActionGroup (component): a collapsible group of dock items. Collapsed it shows its icon; expanded
// it grows to its container's size and shows the items; only one group is open at a time.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class ActionGroup : public engine::Component {
public:
  // Both required: the dock's builder sets them with the group.
  engine::Ref<engine::Graphic> icon;
  engine::Ref<engine::RectTransform> container;  // the items; its size is the expanded size

  bool expanded() const { return expand_; }
  void Expand(bool expand);
  void Toggle() { Expand(!expand_); }
  // Collapses every group of the dock of the screen `onScreen` lies on but `except` (null: all).
  static void CloseGroups(const engine::Component* onScreen, const ActionGroup* except);
  // How far open a group of size `now` is between `collapsed` and `full`, along the axis that
  // grows most (0 when the two are equal).
  static float Progress(engine::Vector2 now, engine::Vector2 collapsed, engine::Vector2 full);

protected:
  // Start: its size now is its collapsed size.
  void Start() override;
  void OnDestroy() override;

private:
  void Apply(float p);
  engine::Vector2 collapsed_;
  bool expand_ = false;
};
