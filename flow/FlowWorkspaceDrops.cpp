// FlowWorkspace's dock drops: new actions and triggers dropped from the dock, and the trash
// while a dock action is dragged.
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

void FlowWorkspace::DockDrag(bool action, bool active, Vector2 screen) {
  FlowDock* dock = view_.dock.Get();
  if (!dock || !action) return;
  dock->ShowTrashBin(active);
  if (active) dock->HoverTrash(OverTrash(screen));
}

void FlowWorkspace::DropNewAction(std::shared_ptr<FlowActionData> data, Vector2 screen) {
  const bool trash = OverTrash(screen);
  if (FlowDock* dock = view_.dock.Get()) dock->ShowTrashBin(false);
  const auto local = ToLocal(screen);
  if (trash || !local || !data) return;
  FlowState* found = program_->DropCandidate(*local);
  Vector2 at = *local;
  if (!found || !FlowProgram::Accepts(*found, *data)) {
    // A new state never lands under a trigger, where the trigger would hide it.
    at = program_->ClearOfTriggers(at, FlowProgram::kNodeSize / 2);
    found = program_->AddState(at);
  }
  program_->AddAction(found, std::move(data), at);
  Changed();
}

void FlowWorkspace::DropNewTrigger(std::shared_ptr<FlowTriggerData> data, Vector2 screen) {
  const auto local = ToLocal(screen);
  if (!local || !data) return;
  if (FlowTransition* arrow = program_->NearestArrow(*local)) {
    program_->AddTrigger(arrow, std::move(data), *local);
    Changed();
  }
}

}  // namespace flow
