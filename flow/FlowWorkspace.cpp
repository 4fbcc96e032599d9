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
#include "flow/FlowRun.h"
#include "flow/FlowTransitionCreator.h"
#include "flow/FlowSettings.h"
#include "flow/OrreryProject.h"
#include "handover/Handover.h"
#include "link/ZukiInterface.h"
#include "ui/drawing/PolygonLine.h"
#include "editor/Preview.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Theme.h"
#include "ui/notifications/SaveFailedBanner.h"

namespace flow {

using engine::GameObject;
using engine::Vector2;

void FlowWorkspace::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "FlowWorkspace.container", view_.container);
  kit::Need(out, "FlowWorkspace.background", view_.background);
  kit::Need(out, "FlowWorkspace.playButton", view_.playButton);
  kit::Need(out, "FlowWorkspace.stopButton", view_.stopButton);
}

void FlowWorkspace::Awake() {
  kit::CheckRequired(*this);
  FlowSession* session = FlowSession::Of(this);
  if (!session) {
    GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    session = root->AddComponent<FlowSession>();
  }
  session_ = session->ref<FlowSession>();
  session->SetWorkspace(ref<FlowWorkspace>());
  tool_ = session->toolChanged().Subscribe([this](FlowTool tool) { ShowTool(tool); });
  if (auto* c = kit::Ref(view_.container, "FlowWorkspace.container")) drawing_ = std::make_unique<FlowDrawing>(c->gameObject());
  // However the run stops (the button, the program's end, a changed robot), the buttons follow.
  stopped_ = session->run().stopped().Subscribe([this] { ShowRunning(false); });
  stateReport_ = ZukiInterface::CurrentStateEvent.Subscribe([this](std::uint8_t s) {
    if (FlowSession* session = session_.Get()) session->run().Reported(*program_, s, engine::Time::FrameTime());
  });
  // A robot that came back after a lost link reports the modules it had (every handshake asks):
  // that leaves the run alone; modules plugged in or pulled out meanwhile end it.
  modules_ = ZukiInterface::config();
  config_ = ZukiInterface::ZukiConfigurationEvent.Subscribe([this](const ZukiInterface::Bytes&) {
    const bool changed = ZukiInterface::config() != modules_;
    modules_ = ZukiInterface::config();
    if (changed) Stop();
  });
  engine::Time::SetTargetFrameRate(60);
}

void FlowWorkspace::Start() {
  // The tools start off on every visit.
  tools_.Bind({{.tool = static_cast<int>(FlowTool::Connect),
                .parts = {{view_.connectButton, kit::Palette::Green(), kit::Palette::Navy()}},
                .workspace = kit::Tint::FlowConnect},
               {.tool = static_cast<int>(FlowTool::Eraser),
                .parts = {{view_.eraserButton, kit::Palette::Red(), kit::Palette::Navy()}},
                .workspace = kit::Tint::FlowEraser}},
              view_.background, kit::Tint::FlowWorkspace);
  // The session is found or made in Awake and lives on the screen's root as long as the workspace.
  if (FlowSession* session = kit::Ref(session_, "FlowWorkspace.session")) session->Choose(FlowTool::None);
  ShowTool(FlowTool::None);
  if (auto* b = kit::Ref(view_.background, "FlowWorkspace.background")) b->SetColor(kit::Tint::FlowWorkspace);
  if (const FlowProjectXml* open = handover::flowProject.Get<FlowProjectXml>()) {
    Load(*open);
    path_ = open->path.empty() ? std::nullopt : std::optional<std::string>(open->path);
    name_ = open->name.empty() ? "Project" : open->name;
  } else if (handover::workshop) {
    engine::Log::Info("Flow workshop \"" + *handover::workshop + "\": no flow workshop format exists; nothing is built");
  } else {
    program_->AddState({0, 0}, true);
  }
  if (FlowSession* session = kit::Ref(session_, "FlowWorkspace.session")) session->ClearChanged();
  ShowRunning(false);
}

void FlowWorkspace::OnDestroy() {
  // The runtime reads the program's data: it goes first.
  DropMachine();
}

void FlowWorkspace::DropMachine() {
  if (FlowSession* session = session_.Get()) {
    session->run().machine().Stop();
    session->run().machine().Clear();
    session->connect().Cancel();  // the stroke was drawn on the program that goes
  }
}

void FlowWorkspace::Load(const FlowProjectXml& xml) {
  DropMachine();
  program_ = std::make_unique<FlowProgram>(program_ ? program_->revision() : 0);
  xml.BuildInto(*program_);
  viewChecked_ = false;
}

void FlowWorkspace::Update() {
  if (slideBack_ != 0 && !openPanel_.Get()) {
    // The panel closed: the drawing is back at once where the child left it.
    if (engine::RectTransform* c = kit::Ref(view_.container, "FlowWorkspace.container"))
      if (auto* view = dynamic_cast<engine::RectTransform*>(c->transform().parent())) {
        engine::Tweens::Complete({view->gameObject(), static_cast<int>(engine::TweenProperty::kFirstCustom) + 1});
        view->SetPosition(view->position() + engine::Vector3{slideBack_, 0, 0});
      }
    slideBack_ = 0;
  }
  FlowSession* session = kit::Ref(session_, "FlowWorkspace.session");
  if (session) session->run().Update();
  program_->Advance(engine::Time::DeltaTime());
  program_->Sync();
  const FlowHighlight light = session ? session->run().Light(engine::Time::FrameTime()) : FlowHighlight{};
  if (drawing_) drawing_->Refresh(*program_, light, Using(FlowTool::Eraser), draggedNode_);
  if (session) session->connect().Refresh(*program_);
}

bool FlowWorkspace::Save() {
  auto saved = OrreryProject::Save(*program_, name_, path_);
  if (!saved) return false;
  path_ = saved->path;
  WritePreview(saved->path);
  handover::flowProject.Set(*saved);
  if (FlowSession* session = kit::Ref(session_, "FlowWorkspace.session")) session->ClearChanged();
  return true;
}

void FlowWorkspace::Exit() {
  Stop();
  // An opened program is saved over its file; a new one only once the child did something.
  // When that fails the screen stays with the program, and the banner says why.
  if ((path_ || changed()) && !ui::SaveFailedBanner::Attempt(view_.saveFailed.Get(), [this] { return Save(); })) return;
  handover::hubPage = handover::PageAfterEditor(handover::kFlowProjectsPage, handover::workshop.has_value());
  engine::Scene::LoadScreen("vu_doziv");
}

}  // namespace flow
