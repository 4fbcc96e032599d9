// FlowWorkspace's tools: connect and eraser, one at a time, kept by the screen's session; their
// buttons and the background follow every change.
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

bool FlowWorkspace::changed() const {
  const FlowSession* session = session_.Get();
  return session && session->changed();
}

void FlowWorkspace::Changed() {
  if (FlowSession* session = kit::Ref(session_, "FlowWorkspace.session")) session->MarkChanged();
}

bool FlowWorkspace::Using(FlowTool tool) const {
  const FlowSession* session = session_.Get();
  return session && session->tool() == tool;
}

// The buttons follow every change of the tool. The background follows the toggles, and a tool
// that a dock category switched off takes its tint along: a tint left behind told the child the
// tool was still on.
void FlowWorkspace::ShowTool(FlowTool tool) {
  tools_.Show(static_cast<int>(tool));
  if (shownTool_ != FlowTool::None && tool == FlowTool::None) tools_.TintWorkspace(0);
  shownTool_ = tool;
}

void FlowWorkspace::ToggleTool(FlowTool tool) {
  FlowSession* session = kit::Ref(session_, "FlowWorkspace.session");
  if (!session) return;
  session->Toggle(tool);
  tools_.TintWorkspace(static_cast<int>(session->tool()));
}

void FlowWorkspace::ToggleTransitionCreator() { ToggleTool(FlowTool::Connect); }

void FlowWorkspace::ToggleEraser() { ToggleTool(FlowTool::Eraser); }

void FlowWorkspace::TurnOffTools() {
  if (FlowSession* session = kit::Ref(session_, "FlowWorkspace.session")) session->Choose(FlowTool::None);
  tools_.TintWorkspace(0);
}

}  // namespace flow
