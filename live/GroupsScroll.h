#pragma once
// GroupsScroll : engine::Component. On a scroll view of the component menu: the arrows at its
// ends show while there is more to scroll to on their side, the scroll bar fades out when the
// scrolling stops, and a list that has just outgrown its view is brought to its start.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

struct GroupsScrollView;

class GroupsScroll : public engine::Component {
public:
  enum class Axis { Horizontal, Vertical };
  static constexpr double kFadeSeconds = 0.2;

  explicit GroupsScroll(GroupsScrollView view);

  // The content is longer than the view along the axis.
  bool Visible() const;
  // Shown at once, or faded out; nothing without a scroll bar.
  void ShowScroll(bool visible);
  // Bound to the scroll view's value change (its normalized position).
  void ScrollChanged(engine::Vector2 value);

protected:
  void Awake() override;
  void LateUpdate() override;

private:
  engine::ScrollRect* scroll() const;
  engine::Ref<engine::GameObject> before_, after_;  // left or upper arrow, right or lower arrow
  engine::Ref<engine::Graphic> scrollBar_;
  Axis axis_;
  bool old_ = false;
  int listener_ = -1;
};

struct GroupsScrollView {
  engine::Ref<engine::GameObject> before{};  // the arrow at the start (left, or top); optional
  engine::Ref<engine::GameObject> after{};   // the arrow at the end; optional
  engine::Ref<engine::Graphic> scrollBar{};  // optional
  GroupsScroll::Axis axis = GroupsScroll::Axis::Horizontal;
};
