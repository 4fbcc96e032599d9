#pragma once
// ScratchRunView : engine::Component. While a program runs, the workspace slides (only as far as it
// takes) so that every block that runs, with its marker, stands in the part of the workspace a
// child sees: clear of the watch panel over its right side and of the open drawer below. The
// child's own finger wins: nothing slides while it is down; what runs and is wider than that part
// shows its left end, with its marker. A program just opened is placed in that part the same way
// (a wide stack reached under the watch panel); one larger than it shows its left and top edges,
// where its stacks begin. A block the child lets go of partly hidden (under the watch panel or the
// drawer) glides into that part at once, the same way, until the child touches the screen again;
// so does a block whose row a reporter plugged into it has widened under the panel.
#include <optional>

#include "engine/core/Event.h"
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
  // How much of a block let go may lie under the panel or the drawer before it glides out.
  static constexpr float kHiddenMm = 1;

  explicit ScratchRunView(ScratchRunViewDef def) : def_(def) {}

  // The part of the workspace a child sees (world units): the area less the watch panel and the
  // drawer, `margin` inside their edges.
  engine::Rect Room(float margin) const;
  // The move (world units) that brings `shown` into `room`: the smallest, or on an axis where it is
  // larger than the room the one that lays its left (top) edge on the room's.
  static engine::Vector2 StartInto(const engine::Rect& shown, const engine::Rect& room);

protected:
  // Start: the session announces the blocks the child lets go of.
  void Start() override;
  // LateUpdate: the machines have moved their markers for this frame.
  void LateUpdate() override;
  void OnDestroy() override { dropSubscription_.Reset(); }

private:
  // Places the opened program in the room at once, before the child has seen it elsewhere.
  void PlaceOpened();
  // Glides the block last let go of into the room, while no program runs (a run follows its own).
  void RevealDropped(engine::GameObject& content);
  // Where the block last let go of lies, with the row of the block a reporter was plugged into.
  std::optional<engine::Rect> DroppedRect() const;

  ScratchRunViewDef def_;
  bool placed_ = false;
  engine::Ref<engine::GameObject> dropped_;  // the block the child let go of, until it is in the room
  bool revealing_ = false;                   // it was let go partly hidden and glides out
  bool held_ = false;                        // the finger was down in the last frame
  engine::Subscription dropSubscription_;
};
