/*
 * Decides each frame whether the program's view should move, and starts at most one glide for it.
 * Update first checks that the view still stands where it was last put, then takes in the drawer's
 * state and the pushed states, and last picks between Fit, KeepInSight and GiveBack. These measure
 * boxes in world units and turn them into a new view. Glide records its target in placed_, which
 * later frames compare with the view.
 */
#include "statemachine/editor/DrawerRoom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiInput.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/StartFlag.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateSpacing.h"
#include "ui/drag/Draggable.h"
#include "ui/workspace/IntoView.h"
#include "ui/workspace/WorkspaceScaler.h"

namespace {

engine::Rect WorldBounds(const engine::RectTransform& r) {
  const auto c = r.GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    // Taking the least and greatest over the corners gives an upright box even when the rectangle
    // is turned.
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return engine::Rect::MinMax(x0, y0, x1, y1);
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  return engine::Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

// A kept state the child holds is the child's to place; one that goes is gone.
bool Kept(const State* s) {
  if (!s || s->gameObject()->IsDestroying()) return false;
  const auto* drag = s->GetComponent<Draggable>();
  return !drag || !drag->dragging();
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  // Half a unit of slack on each side keeps rounding from counting as outside.
  return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f && inner.yMin() >= outer.yMin() - 0.5f &&
         inner.yMax() <= outer.yMax() + 0.5f;
}

const engine::RectTransform* RectOf(const State* s) {
  return s && !s->gameObject()->IsDestroying() ? s->gameObject()->rectTransform<engine::RectTransform>() : nullptr;
}

}  // namespace

void DrawerRoom::Update() {
  const Dock* dock = dock_.Get();
  engine::GameObject* content = content_.Get();
  if (!dock || !content || !content->activeInHierarchy()) return;
  const bool gliding = workspace::ViewGliding(*content);
  // The child moved or zoomed the program (or a run followed its state): that place is the child's now.
  if (placed_ && !gliding && !workspace::SameView(workspace::ViewOf(*content), *placed_)) {
    // With before_ dropped, closing the drawer later does not pull the program away from the
    // child's view.
    before_.reset();
    placed_.reset();
    kept_.clear();
    fitting_ = false;
  }
  const bool open = dock->SelectedCategory() >= 0;
  if (open && !open_) {
    // Reopened while the program glides back: the view to give back is where it was going.
    if (!before_) before_ = gliding && placed_ ? *placed_ : workspace::ViewOf(*content);
    if (!placed_) placed_ = workspace::ViewOf(*content);
    fitting_ = true;
  }
  open_ = open;
  // Looked up again while the reference is empty, so a StateSpacing that appears later is still
  // found.
  if (!spacing_.Get())
    if (auto* spacing = content->GetComponentInChildren<StateSpacing>()) spacing_ = spacing->ref<StateSpacing>();
  const StateSpacing* spacing = spacing_.Get();
  const bool pushing = spacing && !spacing->moved().empty();
  if (pushing) {
    // A state can be reported as moved in many frames, so it is added just once.
    for (const auto& r : spacing->moved())
      if (std::none_of(kept_.begin(), kept_.end(), [&](const auto& k) { return k.Get() == r.Get(); })) kept_.push_back(r);
    // Gives the check above a place to compare with, so the child's next move is noticed even when
    // no glide has been started here yet.
    if (!placed_ && !gliding) placed_ = workspace::ViewOf(*content);
  }
  std::erase_if(kept_, [](const engine::Ref<State>& r) { return !Kept(r.Get()); });
  // States still being pushed wait until they settle.
  if (engine::UiInput::PrimaryHeld() || gliding || pushing) return;
  if (open && (fitting_ || AnyUnderDrawer())) {
    // The whole program is in the room or as near as the smallest zoom lets it; the kept states with it.
    fitting_ = true;
    // Update returns even when Fit moves nothing: KeepInSight is left out while the whole program
    // is being fitted, as both would set the same view.
    Fit(*content);
    return;
  }
  // Comes before giving the view back, so the return waits until the kept states are in sight.
  if (KeepInSight(*content)) return;
  if (!open && before_) GiveBack(*content);
}

engine::Rect DrawerRoom::Room() const {
  const engine::Rect area = Area();
  if (area.width <= 0) return {};
  // An area of 1000 by 600 starting at x = 0 has a margin of 24; an open drawer ending at x = 300
  // then puts the room's left edge at 324.
  const float margin = 0.04f * std::min(area.width, area.height);
  float left = area.xMin() + margin;
  if (const Dock* dock = dock_.Get(); dock && dock->SelectedCategory() >= 0)
    if (const engine::RectTransform* drawer = drawer_.Get()) left = std::max(left, WorldBounds(*drawer).xMax() + margin);
  return engine::Rect::MinMax(left, area.yMin() + margin, area.xMax() - margin, area.yMax() - margin);
}

bool DrawerRoom::KeptBox(engine::Rect& box) {
  bool any = false;
  for (const auto& r : kept_)
    if (const auto* rect = RectOf(r.Get())) {
      // The first state's box replaces what the caller passed in, since that unfilled box must not
      // count in the union.
      box = any ? Union(box, WorldBounds(*rect)) : WorldBounds(*rect);
      any = true;
    }
  return any;
}

bool DrawerRoom::ProgramBox(engine::Rect& box) const {
  const engine::GameObject* content = content_.Get();
  if (!content) return false;
  bool any = false;
  for (const State* s : content->GetComponentsInChildren<State>())
    if (const auto* rect = RectOf(s)) {
      box = any ? Union(box, WorldBounds(*rect)) : WorldBounds(*rect);
      any = true;
    }
  return any;
}

std::optional<engine::Rect> DrawerRoom::FlagBox() const {
  const engine::GameObject* content = content_.Get();
  if (!content) return std::nullopt;
  for (const StartFlag* f : content->GetComponentsInChildren<StartFlag>())
    if (const engine::GameObject* flag = f->flag.Get(); flag && flag->activeInHierarchy())
      if (const auto* rect = flag->rectTransform<engine::RectTransform>()) return WorldBounds(*rect);
  return std::nullopt;
}

engine::Rect DrawerRoom::Area() const {
  const auto* own = gameObject()->rectTransform<engine::RectTransform>();
  return own ? WorldBounds(*own) : engine::Rect{};
}

bool DrawerRoom::AnyUnderDrawer() const {
  const engine::GameObject* content = content_.Get();
  const engine::RectTransform* drawer = drawer_.Get();
  if (!content || !drawer) return false;
  const engine::Rect cover = WorldBounds(*drawer);
  for (const State* s : content->GetComponentsInChildren<State>())
    if (const auto* rect = RectOf(s); rect && WorldBounds(*rect).Overlaps(cover)) return true;
  return false;
}

bool DrawerRoom::Fit(engine::GameObject& content) {
  engine::Rect box;
  if (!ProgramBox(box)) return false;
  const workspace::View now = workspace::ViewOf(content);
  const engine::Rect room = Room();
  // Wider than the room even at the smallest zoom: its left end beside the drawer, none under it.
  workspace::View to = workspace::FitView(box, room, now, workspace::WorkspaceScaler::MaxScale, workspace::Overflow::Low);
  // The start flag stands on its state's rim, past the state's box: where it would leave the
  // workspace (it may use the room's margin), it is kept in sight with the states.
  if (const auto flag = FlagBox(); flag && !Inside(workspace::Refit(*flag, now, to), Area()))
    to = workspace::FitView(Union(box, *flag), room, now, workspace::WorkspaceScaler::MaxScale, workspace::Overflow::Low);
  // Without this check a program that already fits would start the same glide again and again.
  if (workspace::SameView(now, to)) return false;
  // Empty here when the child moved the program while the drawer was open; closing then returns to
  // the view the child chose.
  if (!before_) before_ = now;
  Glide(content, to);
  return true;
}

bool DrawerRoom::KeepInSight(engine::GameObject& content) {
  engine::Rect box;
  if (!KeptBox(box)) return false;
  const engine::Vector2 move = workspace::IntoView(box, Room());
  if (std::abs(move.x) < 0.5f && std::abs(move.y) < 0.5f) return false;
  workspace::View to = workspace::ViewOf(content);
  to.position = to.position + engine::Vector3{move.x, move.y, 0};
  Glide(content, to);
  return true;
}

void DrawerRoom::Glide(engine::GameObject& content, workspace::View to) {
  workspace::GlideView(content, to, kGlideSeconds);
  // The target is stored, not the present place: the check in Update waits for the glide to end
  // and then finds the two the same.
  placed_ = to;
}

void DrawerRoom::GiveBack(engine::GameObject& content) {
  // Needs a view in before_, which Update checks. Clearing it afterwards makes the return happen
  // once.
  Glide(content, *before_);
  before_.reset();
}

void DrawerRoom::OnDisable() {
  // After enabling, an open drawer then counts as newly opened, and the view found at that moment
  // becomes the one to give back.
  open_ = false;
  fitting_ = false;
  before_.reset();
  placed_.reset();
  kept_.clear();
}
