#pragma once
// ScratchRunView : engine::Component. While a program runs, the workspace slides (only as far as it
// takes) so that every block that runs, with its marker, stands in the part of the workspace a
// child sees: clear of the watch panel over its right side and of the open drawer below. The
// child's own finger wins: nothing slides while it is down.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class ScratchWorkspace;

struct ScratchRunViewDef {
  engine::Ref<ScratchWorkspace> workspace{};
  engine::Ref<engine::GameObject> content{};     // the program's content, the part that slides
  engine::Ref<engine::RectTransform> area{};     // the workspace's visible rectangle
  engine::Ref<engine::RectTransform> watch{};    // the watch panel over its right side
  engine::Ref<engine::RectTransform> drawer{};   // the palette drawer, opening over its bottom
};

class ScratchRunView : public engine::Component {
public:
  // Fraction per second of the way the workspace slides.
  static constexpr float kFollowSpeed = 4;
  // Room (millimetres) kept between a running block and the edges it keeps clear of.
  static constexpr float kMarginMm = 3;

  explicit ScratchRunView(ScratchRunViewDef def) : def_(def) {}

  // The part of the workspace a child sees (world units): the area less the watch panel and the
  // drawer, `margin` inside their edges.
  engine::Rect Room(float margin) const;

protected:
  // LateUpdate: the machines have moved their markers for this frame.
  void LateUpdate() override;

private:
  ScratchRunViewDef def_;
};
