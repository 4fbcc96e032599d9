// FlowWorkspace's hit tests: screen and drawing points, what lies under a point, and the
// eraser's tap and swipe.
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
#include "flow/FlowDock.h"
#include "flow/FlowProjectXml.h"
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

namespace {
// Converts between screen and drawing points, finds the element under a point, and builds the
// eraser's tap and swipe on that search. A hit holds raw pointers for immediate use; Keep turns
// them into serials for a press that lasts, and the lookups turn those back into live elements or
// null. PressLost uses the lookups to end a gesture whose element has gone. Distances are in
// drawing units, so the touch targets scale with the zoom.
constexpr float kTriggerRadius = 40;
constexpr float kArrowTapRadius = 40;
constexpr float kMarkerRadius = 30;
constexpr float kEraseStep = 20;  // the eraser's swipe is tested this often along its path
}  // namespace

std::optional<Vector2> FlowWorkspace::ToLocal(Vector2 screen) const {
  const auto* c = kit::Ref(view_.container, "FlowWorkspace.container");
  if (!c) return std::nullopt;
  auto p = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*c, screen, nullptr);
  // A NaN or infinite point is dropped here, before it can reach an element's position.
  if (!p || !std::isfinite(p->x) || !std::isfinite(p->y)) return std::nullopt;
  return p;
}

Vector2 FlowWorkspace::ToScreen(Vector2 local) const {
  const auto* c = kit::Ref(view_.container, "FlowWorkspace.container");
  if (!c) return {};
  return engine::RectTransformUtility::WorldToScreenPoint(nullptr, c->TransformPoint(engine::Vector3(local)));
}

// The order decides what wins where elements overlap: marker, trigger, node, state, then an
// arrow's middle. Nodes come before states because they lie inside them.
FlowWorkspace::Hit FlowWorkspace::HitAt(Vector2 p) const {
  Hit hit;
  if (const FlowPointer* marker = program_->pointer(); marker && Vector2::Distance(marker->position, p) < kMarkerRadius)
    return {.marker = true, .grab = p - marker->position};
  for (const auto& a : program_->arrows()) {
    const Vector2 mid = program_->ArrowMiddle(*a);
    // Trigger offsets are given along and across the arrow. For an arrow pointing up, along is (0,
    // 1) and across (-1, 0), so an offset of (30, 10) lands at the middle plus (-10, 30).
    const Vector2 along = (program_->ArrowEnd(*a) - program_->ArrowStart(*a)).Normalized(), across{-along.y, along.x};
    const int n = static_cast<int>(a->triggers.size());
    for (int i = 0; i < n; ++i) {
      const Vector2 t = TriggerPosition(i, n, a->orOperator);
      const Vector2 at = mid + along * t.x + across * t.y;
      if (Vector2::Distance(at, p) < kTriggerRadius) return {.arrow = a.get(), .trigger = a->triggers[i].data.get(), .grab = p - at};
    }
  }
  // Walked from the back, so among overlapping nodes of different states the later state's node
  // wins.
  for (auto it = program_->states().rbegin(); it != program_->states().rend(); ++it)
    for (const auto& n : (*it)->actions)
      if (Vector2::Distance(n->position, p) < FlowProgram::kNodeSize / 2)
        return {.node = n.get(), .state = it->get(), .grab = p - n->position};
  if (FlowState* s = program_->StateAt(p)) return {.state = s, .grab = p - s->position};
  for (const auto& a : program_->arrows())
    if (Vector2::Distance(program_->ArrowMiddle(*a), p) < kArrowTapRadius) hit.arrow = a.get();
  return hit;
}

// Removes one element per point, the most specific first: a node hit carries its state too, and
// asking for the state first would remove all of it. A marker hit fills none of these, so the
// marker cannot be erased.
void FlowWorkspace::EraseAt(Vector2 local) {
  const Hit hit = HitAt(local);
  if (hit.trigger) program_->RemoveTrigger(hit.arrow, hit.trigger);
  else if (hit.node) program_->RemoveAction(hit.node, true);
  else if (hit.state) program_->RemoveState(hit.state);
  else if (hit.arrow) program_->RemoveArrow(hit.arrow);
  else return;
  Changed();
}

FlowWorkspace::Press FlowWorkspace::Keep(const Hit& hit) {
  Press kept{.marker = hit.marker, .grab = hit.grab};
  if (hit.node) kept.node = hit.node->serial;
  if (hit.state) kept.state = hit.state->serial;
  if (hit.arrow) kept.arrow = hit.arrow->serial;
  // The hit knows the trigger by its data, so the arrow's list is searched for the entry that owns
  // it.
  if (hit.arrow && hit.trigger)
    for (const FlowTrigger& t : hit.arrow->triggers)
      if (t.data.get() == hit.trigger) kept.trigger = t.serial;
  return kept;
}

// Serial 0 means nothing was pressed and is not looked up.
FlowAction* FlowWorkspace::PressedNode() const { return press_.node ? program_->NodeWithSerial(press_.node) : nullptr; }
FlowState* FlowWorkspace::PressedState() const { return press_.state ? program_->StateWithSerial(press_.state) : nullptr; }
FlowTransition* FlowWorkspace::PressedArrow() const { return press_.arrow ? program_->ArrowWithSerial(press_.arrow) : nullptr; }

const FlowTrigger* FlowWorkspace::PressedTrigger() const {
  const FlowTransition* arrow = press_.trigger ? PressedArrow() : nullptr;
  if (!arrow) return nullptr;
  for (const FlowTrigger& t : arrow->triggers)
    if (t.serial == press_.trigger) return &t;
  return nullptr;
}

bool FlowWorkspace::PressLost() {
  const bool lost = (press_.node && !PressedNode()) || (press_.state && !PressedState()) || (press_.trigger && !PressedTrigger());
  if (!lost) return false;
  engine::Log::Info("The element under the finger went during the gesture; the gesture ends");
  // A node can be gone while its state remains, so the state's drag mark is taken off, and before
  // press_ is cleared, since the lookup reads it.
  if (FlowState* s = PressedState()) program_->SetDragged(s, false);
  draggedNode_ = 0;
  press_ = {};
  dragging_ = false;
  return true;
}

void FlowWorkspace::EraseAlong(Vector2 from, Vector2 to) {
  const float length = Vector2::Distance(from, to);
  // A swipe of 50 units gives ceil(2.5) = 3 tests, at 1/3, 2/3 and the end. One that did not move
  // is still tested once; beyond 20000 units the cap widens the spacing.
  const int steps = std::clamp(static_cast<int>(std::ceil(length / kEraseStep)), 1, 1000);
  for (int i = 1; i <= steps; ++i) EraseAt(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
}

engine::Vector3 FlowWorkspace::DrawingScale() const {
  const auto* c = kit::Ref(view_.container, "FlowWorkspace.container");
  return c ? c->lossyScale() : engine::Vector3{1, 1, 1};
}

bool FlowWorkspace::OverTrash(Vector2 screen) const {
  const FlowDock* dock = view_.dock.Get();
  return dock && dock->OverTrash(screen);
}

}  // namespace flow
