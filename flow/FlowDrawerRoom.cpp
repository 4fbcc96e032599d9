#include "flow/FlowDrawerRoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiInput.h"
#include "flow/FlowDock.h"
#include "flow/FlowWorkspace.h"
#include "ui/workspace/WorkspaceScaler.h"

namespace flow {

namespace {
workspace::View ViewOf(const engine::Transform& view) { return {view.localScale().x, view.position()}; }
}  // namespace

std::optional<workspace::View> FlowDrawerRoom::Wanted(const FlowWorkspace& workspace, const FlowDock& dock, workspace::View now) const {
  if (!dock.dockVisible()) return before_;
  const engine::RectTransform* rows = dock.rowArea();
  const auto* area = workspace.gameObject()->rectTransform<engine::RectTransform>();
  const std::optional<engine::Rect> box = workspace.DrawnBox(true);
  if (!rows || !area || !box) return std::nullopt;
  const engine::Rect cover = FlowWorkspace::OnScreen(*rows), shown = FlowWorkspace::OnScreen(*area);
  // The nodes count (a state's rim may stay under the rows), with a little air below and above;
  // sideways the drawing stays as the child left it.
  const float margin = 0.04f * std::min(shown.width, shown.height);
  const engine::Rect room = engine::Rect::MinMax(box->xMin(), std::max(shown.yMin(), cover.yMax()) + margin, box->xMax(), shown.yMax() - margin);
  // Taller than the room even at the smallest zoom: the top node stays in sight.
  workspace::View to = workspace::FitView(*box, room, now, mayZoom_ ? workspace::WorkspaceScaler::MaxScale : now.scale, workspace::Overflow::Centre, workspace::Overflow::High);
  // While the rows open, never down: a drawing above them stays where the child put it.
  if (to.scale == now.scale) to.position.y = std::max(to.position.y, now.position.y);
  return to;
}

void FlowDrawerRoom::Update() {
  FlowWorkspace* workspace = workspace_.Get();
  const FlowDock* dock = dock_.Get();
  engine::Transform* view = workspace ? workspace->viewTransform() : nullptr;
  if (!workspace || !dock || !view) return;
  const workspace::View now = ViewOf(*view);
  // The child moved or zoomed the drawing: that place is the child's now.
  if (placed_ && !workspace::SameView(now, *placed_)) {
    before_.reset();
    placed_.reset();
    mayZoom_ = false;
  }
  const bool open = dock->dockVisible();
  if (open && !open_) mayZoom_ = true;
  // Open, the rows keep every node clear (also after the child moved the drawing, at the child's zoom).
  if (open && !before_) before_ = now;
  open_ = open;
  if (engine::UiInput::PrimaryHeld() || !before_) return;
  const std::optional<workspace::View> wanted = Wanted(*workspace, *dock, now);
  if (!wanted) return;
  if (workspace::SameView(now, *wanted)) {
    if (!open) before_.reset(), placed_.reset();
    return;
  }
  // Glides: a share of the way each frame, the last pixel whole.
  const float share = std::min(1.0f, static_cast<float>(engine::Time::DeltaTime()) * kGlideRate);
  const engine::Vector3 way = wanted->position - now.position;
  const bool last = std::abs(way.x) <= 1 && std::abs(way.y) <= 1 && std::abs(wanted->scale - now.scale) < 0.005f;
  const float k = last ? 1.0f : share;
  const float scale = now.scale + (wanted->scale - now.scale) * k;
  view->SetLocalScale({scale, scale, view->localScale().z});
  view->SetPosition(now.position + way * k);
  placed_ = ViewOf(*view);
}

}  // namespace flow
