// FlowWorkspace's gestures on the drawing: the primary finger presses, taps (settings), drags
// nodes, states, triggers and the marker, and draws arrows; other fingers reach the zoom and scroll.
#include "flow/FlowWorkspace.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Offscreen.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScreenInfo.h"
#include "flow/FlowDock.h"
#include "flow/FlowProjectXml.h"
#include "flow/FlowSettings.h"
#include "flow/FlowTransitionCreator.h"
#include "flow/OrreryProject.h"
#include "handover/Handover.h"
#include "link/ZukiInterface.h"
#include "ui/drawing/PolygonLine.h"
#include "editor/Preview.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace flow {

using engine::GameObject;
using engine::Vector2;

// Turns one finger's pointer events into edits of the program. A press stores what lies under it
// as serials in press_, or hands the gesture to the scroller when nothing is there. Begin, drag
// and end look the element up again by serial, so one that was removed midway comes back as null
// instead of a stale pointer. dragging_ says that a begin took hold of something, scrolling_ that
// the scroller has the gesture, and floatingTrigger_ holds a trigger while it is between arrows.
// OnEndDrag clears them all for the next gesture.
void FlowWorkspace::OnPointerDown(engine::PointerEventData& e) {
  workspace::WorkspaceScroller* scroller = view_.scroller.Get();
  if (pressed_) {
    // A second finger: it ends a scroll (the pinch takes over) and edits nothing.
    if (scroller && scroller->dragging()) scroller->OnPointerDown(e);
    return;
  }
  pressed_ = true;
  pointerId_ = e.pointerId;
  scrolling_ = false;
  press_ = {};
  const auto local = ToLocal(e.position);
  if (!local) return;
  if (Using(FlowTool::Eraser)) {
    EraseAt(*local);
    // The swipe starts here: the first OnDrag erases from this point to the finger, so nothing
    // between the tap and the first move is skipped.
    lastErase_ = *local;
    return;
  }
  press_ = Keep(HitAt(*local));
  // With a scroller present, a press on empty drawing is settled as a scroll now, and OnBeginDrag
  // then stays out of it. That holds for the connect tool too: an arrow has to start from a press
  // that hit something.
  if (press_.Empty() && scroller) {
    scroller->OnPointerDown(e);
    scrolling_ = true;
  }
}

void FlowWorkspace::OnPointerUp(engine::PointerEventData& e) {
  if (auto* scroller = view_.scroller.Get()) scroller->OnPointerUp(e);
  // Another finger's release leaves the first one's gesture going. press_ is not cleared here,
  // because OnPointerClick and OnEndDrag read it.
  if (e.pointerId == pointerId_) pressed_ = false;
}

void FlowWorkspace::OnPointerClick(engine::PointerEventData& e) {
  if (e.dragging || e.pointerId != pointerId_ || !Using(FlowTool::None) || !view_.openSettings) return;
  if (FlowAction* node = PressedNode()) {
    // A node hands over its own centre, so the spot does not depend on where in the disc the
    // finger fell; a trigger hands over the finger's point.
    const Vector2 shown = ToScreen(node->position);
    if (auto panel = view_.openSettings(gameObject(), node->data, nullptr, shown)) KeepBeside(shown, *panel);
    Changed();
  } else if (const FlowTrigger* trigger = PressedTrigger()) {
    if (auto panel = view_.openSettings(gameObject(), nullptr, trigger->data, e.position)) KeepBeside(e.position, *panel);
    Changed();
  }
}

// Slides the view sideways when the panel would cover the element at `shown`. On a screen 1000
// wide with a panel from 600 to 1000, the panel's centre 800 is past 500, so the free part is 0 to
// 600 with its middle at 300; an element at 700 gives dx = -400.
void FlowWorkspace::KeepBeside(Vector2 shown, const OpenedSettings& opened) {
  const engine::Rect& panel = opened.rect;
  engine::RectTransform* container = kit::Ref(view_.container, "FlowWorkspace.container");
  engine::Transform* parent = container ? container->transform().parent() : nullptr;
  auto* view = parent ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;  // the view the scroller moves
  const float width = engine::ScreenInfo::size().x;
  if (!view || width <= 0) return;
  // The free part is the side of the screen the panel leaves; the node goes to its middle, unless
  // it already shows there whole.
  const bool panelRight = panel.center().x > 0.5f * width;
  const float lo = panelRight ? 0.0f : panel.xMax(), hi = panelRight ? panel.xMin() : width;
  const auto local = ToLocal(shown);
  // Half a node is projected to the screen to get the radius, so the zoom is counted in. With no
  // drawing point it is 0 and just the centre has to fit.
  const float radius = local ? std::fabs(ToScreen(*local + Vector2{FlowProgram::kNodeSize / 2, 0}).x - shown.x) : 0;
  if (shown.x - radius >= lo && shown.x + radius <= hi) return;
  const float dx = 0.5f * (lo + hi) - shown.x;
  // Back where it was once the panel closes (Update).
  openPanel_ = opened.panel;
  // Summed, not set: slides of -400 and then +100 leave 300, the way back from both.
  slideBack_ -= dx;
  Slide(dx);
}

void FlowWorkspace::Slide(float dx) {
  engine::RectTransform* container = kit::Ref(view_.container, "FlowWorkspace.container");
  engine::Transform* parent = container ? container->transform().parent() : nullptr;
  auto* view = parent ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;
  if (!view) return;
  const engine::Vector3 from = view->position();
  const engine::Vector3 to = from + engine::Vector3{dx, 0, 0};
  // The tween holds a reference and looks the view up at each step, so a view destroyed during the
  // slide is skipped.
  engine::Tweens::Target(view->gameObject(), static_cast<int>(engine::TweenProperty::kFirstCustom) + 1,
                         {.duration = FlowDock::kTweenSeconds, .ease = engine::Ease::QuadInOut},
                         [r = view->ref<engine::RectTransform>(), from, to](float t, bool) {
                           if (engine::RectTransform* v = r.Get()) v->SetPosition(from + (to - from) * t);
                         });
}

void FlowWorkspace::OnBeginDrag(engine::PointerEventData& e) {
  if (!Primary(e)) return;
  const auto local = ToLocal(e.position);
  dragging_ = false;
  // dragging_ stays false on this return, which keeps OnDrag from moving anything. The eraser
  // needs no begin, since OnDrag serves it before looking at dragging_.
  if (!local || Using(FlowTool::Eraser) || scrolling_ || PressLost()) return;
  if (press_.marker) {
    program_->SetPointerDragged(true);
    dragging_ = true;
    Changed();
    return;
  }
  if (Using(FlowTool::Connect)) {
    FlowSession* session = session_.Get();
    engine::RectTransform* container = kit::Ref(view_.container, "FlowWorkspace.container");
    dragging_ = session && container && session->connect().Begin(*program_, *local, *container->gameObject());
    return;
  }
  if (const FlowTrigger* trigger = PressedTrigger()) {
    // The trigger leaves its arrow and floats under the finger until it lands on one.
    floatingTrigger_ = trigger->data;
    // The data was taken first because `trigger` points into the arrow's own list, which this call
    // changes. PressedArrow() also has to run before press_.arrow is zeroed.
    program_->RemoveTrigger(PressedArrow(), floatingTrigger_.get());
    // Left in place, these serials would make PressLost find the trigger gone and end the gesture
    // at the next move.
    press_.trigger = press_.arrow = 0;  // off its arrow: the gesture holds it as floatingTrigger_
    if (FlowDock* dock = view_.dock.Get()) floating_ = dock->MakeFloating(*floatingTrigger_, e.position)->ref();
    dragging_ = true;
    Changed();
    return;
  }
  // Tested before the state, because a press on a node carries its state's serial as well; the
  // other order would drag the whole state.
  if (FlowAction* node = PressedNode()) {
    program_->SetDragged(node, true);
    draggedNode_ = node->serial;
    if (FlowDock* dock = view_.dock.Get()) dock->ShowTrashBin(true);
    dragging_ = true;
    Changed();
    return;
  }
  if (FlowState* state = PressedState()) {
    program_->SetDragged(state, true);
    dragging_ = true;
    Changed();
  }
}

void FlowWorkspace::OnDrag(engine::PointerEventData& e) {
  workspace::WorkspaceScroller* scroller = view_.scroller.Get();
  if (!Primary(e) || scrolling_) {
    if (scroller) scroller->OnDrag(e);
    return;
  }
  const auto local = ToLocal(e.position);
  if (!local) return;
  if (Using(FlowTool::Eraser)) {
    EraseAlong(lastErase_, *local);
    lastErase_ = *local;
    return;
  }
  if (!dragging_ || PressLost()) return;
  if (press_.marker) {
    // grab is the finger's offset from the element's centre at the press; taking it off keeps the
    // element from jumping. Pressed at (110, 45), a centre at (100, 50) gives (10, -5), so a
    // finger at (210, 95) puts it at (200, 100).
    program_->DragPointer(*local - press_.grab);
    return;
  }
  if (Using(FlowTool::Connect)) {
    if (FlowSession* session = session_.Get(); session && session->connect().Over(*program_, *local)) Changed();
    return;
  }
  if (floatingTrigger_) {
    if (auto* f = floating_.Get())
      if (auto* c = kit::Ref(view_.container, "FlowWorkspace.container"))
        f->transform().SetPosition(c->TransformPoint(engine::Vector3(*local)));
    return;
  }
  if (FlowAction* node = PressedNode()) {
    program_->MoveNode(node, *local - press_.grab);
    // A node alone in its state takes the (then empty) state along.
    if (node->state->ActionsCount() == 1) program_->MoveState(node->state, node->position);
    if (FlowDock* dock = view_.dock.Get()) dock->HoverTrash(OverTrash(e.position));
    return;
  }
  if (FlowState* s = PressedState()) program_->MoveState(s, *local - press_.grab);
}

// Settles a dropped node: into the trash, back in its own state, over to a state that accepts it,
// or into a new state. A move removes the node and adds its data again, so `node` is not used
// after RemoveAction.
void FlowWorkspace::EndNodeDrag(FlowAction* node, Vector2 local, Vector2 screen) {
  FlowState* own = node->state;
  program_->SetDragged(node, false);
  draggedNode_ = 0;
  if (OverTrash(screen)) {
    program_->RemoveAction(node, true);
    return;
  }
  // The node's centre decides, not the finger, which may be off it by the grab.
  FlowState* found = program_->DropCandidate(node->position, node);
  if (found == own) return;  // back among its own state's nodes
  if (found && FlowProgram::Accepts(*found, *node->data)) {
    auto data = program_->RemoveAction(node, true);
    program_->AddAction(found, data, local);
    return;
  }
  if (own->ActionsCount() == 1) return;  // its state travelled with it
  auto data = program_->RemoveAction(node, false);
  program_->AddAction(program_->AddState(local), data, local);
}

void FlowWorkspace::OnEndDrag(engine::PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  const auto local = ToLocal(e.position);
  scrolling_ = false;
  if (FlowDock* dock = view_.dock.Get()) dock->ShowTrashBin(false);
  FlowSession* session = session_.Get();
  // An active connection is ended even if the tool was switched off during the drag.
  if (session && (Using(FlowTool::Connect) || session->connect().active())) {
    if (session->connect().End(*program_, local)) Changed();
  } else if (floatingTrigger_) {
    if (auto* f = floating_.Get()) engine::Destroy(f);
    floating_ = {};
    // OnBeginDrag already took the trigger off its old arrow, so if no arrow is found here the
    // trigger is gone.
    DropNewTrigger(std::move(floatingTrigger_), e.position);
    floatingTrigger_.reset();
  } else if (FlowAction* node = dragging_ ? PressedNode() : nullptr) {
    EndNodeDrag(node, local.value_or(node->position), e.position);
  } else if (FlowState* state = dragging_ && !press_.node ? PressedState() : nullptr) {
    program_->SetDragged(state, false);
  } else if (press_.marker && dragging_) {
    program_->SetPointerDragged(false);
  }
  press_ = {};
  dragging_ = false;
}

}  // namespace flow
