// FlowWorkspace's view keeping: the drawing never leaves the workspace area altogether, and a
// program opens whole in sight when it fits, else with its start state in sight.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScreenInfo.h"
#include "flow/FlowWorkspace.h"
#include "ui/kit/Bind.h"

namespace flow {

using engine::Vector2;

namespace {

// The screen rectangle of world points (the drawing's view is never rotated).
engine::Rect ScreenRectOf(const std::array<engine::Vector3, 4>& corners) {
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const engine::Vector3& c : corners) {
    const Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(nullptr, c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// The screen rectangle of a box of the drawing (container units).
engine::Rect ScreenBoxOf(const engine::RectTransform& c, Vector2 lo, Vector2 hi) {
  return ScreenRectOf({c.TransformPoint(engine::Vector3(lo)), c.TransformPoint(engine::Vector3(hi)), c.TransformPoint(engine::Vector3(lo)),
                       c.TransformPoint(engine::Vector3(hi))});
}

// How far a span [lo, hi] must move so that at least `keep` of it lies within [from, to].
float Into(float lo, float hi, float from, float to, float keep) {
  keep = std::min({keep, hi - lo, to - from});
  if (hi < from + keep) return from + keep - hi;
  if (lo > to - keep) return to - keep - lo;
  return 0;
}

}  // namespace

void FlowWorkspace::MoveView(Vector2 d) {
  engine::RectTransform* c = kit::Ref(view_.container, "FlowWorkspace.container");
  auto* view = c ? dynamic_cast<engine::RectTransform*>(c->parent()) : nullptr;
  auto* holder = view ? dynamic_cast<engine::RectTransform*>(view->parent()) : nullptr;
  if (!holder) return;
  // Screen pixels into the world of the view's parent (a scaled canvas draws smaller than it is).
  const Vector2 at = ToScreen({});
  const auto a = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*holder, at, nullptr);
  const auto b = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*holder, at + d, nullptr);
  if (!a || !b) return;
  view->SetPosition(view->position() + (*b - *a));
}

engine::Rect FlowWorkspace::OnScreen(const engine::RectTransform& rect) { return ScreenRectOf(rect.GetWorldCorners()); }

std::optional<engine::Rect> FlowWorkspace::DrawnBox(bool nodesOnly) const {
  const engine::RectTransform* c = view_.container.Get();
  if (!c || program_->states().empty()) return std::nullopt;
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  const auto add = [&](Vector2 centre, float radius) {
    lo = {std::min(lo.x, centre.x - radius), std::min(lo.y, centre.y - radius)};
    hi = {std::max(hi.x, centre.x + radius), std::max(hi.y, centre.y + radius)};
  };
  for (const auto& s : program_->states()) {
    if (!nodesOnly) add(s->position + s->body.centre, s->body.radius);
    else if (s->actions.empty()) add(s->position, FlowProgram::kNodeSize / 2);
    for (const auto& n : s->actions) add(n->position, FlowProgram::kNodeSize / 2);
  }
  return ScreenBoxOf(*c, lo, hi);
}

void FlowWorkspace::KeepInView() {
  engine::RectTransform* c = kit::Ref(view_.container, "FlowWorkspace.container");
  auto* view = c ? dynamic_cast<engine::RectTransform*>(c->parent()) : nullptr;
  auto* area = gameObject()->rectTransform<engine::RectTransform>();
  if (!view || !area || program_->states().empty()) return;
  // A node or state under the finger goes where the finger takes it; it is kept once let go.
  if (pressed_ && !scrolling_) return;
  const Kept now{program_->revision(), view->position(), view->localScale(), engine::ScreenInfo::size()};
  if (viewChecked_ && now == kept_) return;
  const engine::Rect shown = OnScreen(*area);
  if (!viewChecked_) {
    viewChecked_ = true;
    // A program opens centred in the workspace, between the bars: whole when it fits there; one so
    // large that its start state would be out of sight, with the start state in the middle. (Kept where it was saved while one state's centre
    // was in the area, a program could open with nodes under the top bar's buttons.)
    const engine::Rect whole = DrawnBox().value_or(shown);
    const bool inside = whole.xMin() >= shown.xMin() && whole.xMax() <= shown.xMax() && whole.yMin() >= shown.yMin() &&
                        whole.yMax() <= shown.yMax();
    const FlowState* first = program_->StartState() ? program_->StartState() : program_->states().front().get();
    if (!inside) {
      MoveView(shown.center() - whole.center());
      if (!shown.Contains(ToScreen(first->position))) MoveView(shown.center() - ToScreen(first->position));
    }
  }
  // The states' centres, each with a node's disc round it: where the edge is, a whole node's
  // width of a state's middle (where its nodes gather) stays in sight, not a sliver of a big rim.
  constexpr float r = FlowProgram::kNodeSize / 2;
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const auto& s : program_->states()) {
    lo = {std::min(lo.x, s->position.x - r), std::min(lo.y, s->position.y - r)};
    hi = {std::max(hi.x, s->position.x + r), std::max(hi.y, s->position.y + r)};
  }
  const engine::Rect drawing = ScreenBoxOf(*c, lo, hi);
  const float node = std::fabs(ToScreen({FlowProgram::kNodeSize, 0}).x - ToScreen({}).x);
  const Vector2 d{Into(drawing.xMin(), drawing.xMax(), shown.xMin(), shown.xMax(), node),
                  Into(drawing.yMin(), drawing.yMax(), shown.yMin(), shown.yMax(), node)};
  if (d.x != 0 || d.y != 0) MoveView(d);
  kept_ = {program_->revision(), view->position(), view->localScale(), engine::ScreenInfo::size()};
}

void FlowWorkspace::LateUpdate() { KeepInView(); }

}  // namespace flow
