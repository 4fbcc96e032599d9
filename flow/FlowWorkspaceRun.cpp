// FlowWorkspace's run: the drawing turned into the runtime at every start, and the running
// state lit as the robot reports it.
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

void FlowWorkspace::OnStateReport(std::uint8_t state) {
  const FlowState* s = program_->StateWithId(state);
  if (!s) {
    highlight_ = {};
    return;
  }
  highlight_ = {.state = state, .fill = 1};
  litSince_ = engine::Time::FrameTime();
  litDuration_ = s->Duration();
}

void FlowWorkspace::Run() {
  if (run_) return;
  run_ = true;
  if (auto* p = view_.playButton.Get()) p->SetActive(false);
  if (auto* s = view_.stopButton.Get()) s->SetActive(true);
  machine_.Clear();
  program_->Build(machine_);
  if (FlowState* start = program_->StartState()) machine_.Start(start->id);
  else machine_.Run();
}

void FlowWorkspace::Stop() {
  if (!run_) return;
  run_ = false;
  if (auto* p = view_.playButton.Get()) p->SetActive(true);
  if (auto* s = view_.stopButton.Get()) s->SetActive(false);
  machine_.Stop();
  machine_.Clear();
  ZukiInterface::SetRunCommand(0);
  highlight_ = {};
}

}  // namespace flow
