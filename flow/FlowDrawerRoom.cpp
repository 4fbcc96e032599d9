#include "flow/FlowDrawerRoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiInput.h"
#include "flow/FlowDock.h"
#include "flow/FlowWorkspace.h"

namespace flow {

namespace {
bool Near(engine::Vector3 a, engine::Vector3 b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }
}  // namespace

float FlowDrawerRoom::Wanted(const FlowWorkspace& workspace, const FlowDock& dock) const {
  if (!dock.dockVisible()) return -given_;
  const engine::RectTransform* rows = dock.rowArea();
  const auto* area = workspace.gameObject()->rectTransform<engine::RectTransform>();
  const std::optional<engine::Rect> box = workspace.DrawnBox(true);
  if (!rows || !area || !box) return 0;
  const engine::Rect cover = FlowWorkspace::OnScreen(*rows), shown = FlowWorkspace::OnScreen(*area);
  // The nodes count (a state's rim may stay under the rows), with a little air below and above.
  const float margin = 0.04f * std::min(shown.width, shown.height);
  const float under = cover.yMax() + margin - box->yMin();
  const float above = shown.yMax() - margin - box->yMax();
  // Up as far as the rows reach, but the top stays in sight; while they open, never down.
  return std::max(0.0f, std::min(under, above));
}

void FlowDrawerRoom::Update() {
  FlowWorkspace* workspace = workspace_.Get();
  const FlowDock* dock = dock_.Get();
  const engine::Transform* view = workspace ? workspace->viewTransform() : nullptr;
  if (!workspace || !dock || !view) return;
  // The child moved or zoomed the drawing: that place is the child's now.
  if (placed_ && !Near(view->position(), *placed_)) {
    given_ = 0;
    placed_.reset();
  }
  if (engine::UiInput::PrimaryHeld()) return;
  const float wanted = Wanted(*workspace, *dock);
  if (std::abs(wanted) < 0.5f) return;
  // Glides: a share of the way each frame, the last pixel whole.
  const float share = std::min(1.0f, engine::Time::DeltaTime() * kGlideRate);
  const float step = std::abs(wanted) <= 1 ? wanted : std::copysign(std::max(1.0f, std::abs(wanted) * share), wanted);
  workspace->MoveView({0, step});
  given_ += step;
  placed_ = view->position();
}

}  // namespace flow
