#include "statemachine/editor/WorkspaceCode.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "link/ModuleRequirement.h"
#include "link/ZukiPlugin.h"
#include "ui/drag/ObjectCreator.h"
#include "statemachine/editor/CodeAnalytics.h"
#include "statemachine/editor/ProgramCompiler.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/Trigger.h"

void WorkspaceCode::Awake() {
  CodeSession* session = CodeSession::Of(this);
  if (!session) {
    engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    session = root->AddComponent<CodeSession>();
  }
  if (!session->workspace()) session->Bind(this, session->dock());
  session_ = session->ref<CodeSession>();
  tool_ = session->toolChanged().Subscribe([this](CodeSession::Tool tool) { ShowTool(tool); });
  runReport_ = ZukiInterface::RunProgramEvent.Subscribe([this](std::uint8_t run) { RunProgramChanged(run); });
  modules_ = ZukiInterface::config();
  config_ = ZukiInterface::ZukiConfigurationEvent.Subscribe([this](const auto&) { ConfigChanged(); });
  connection_ = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([this](int) {
    if (!run_) RefreshStartButton();  // a lost link does not stop a running program
  });
  // The end of a program stops the run (once); the runtime calls this after the step that ended it.
  machine_.SetProgramEnded([this] { StopRun(); });
  // Every drop of a new element from the dock stops a running program.
  dropped_ = ObjectCreator::ElementDropped().Subscribe([this] {
    if (run_) ToggleRun();
  });
  RefreshStartButton();
}

void WorkspaceCode::Update() {
  machine_.Update();  // first: the program's step comes before anything else in the frame
  if (startButtonStale_) {
    startButtonStale_ = false;
    RefreshStartButton();
  }
  RefreshStartLook();
  FollowCurrentState();
}

void WorkspaceCode::OnDestroy() {
  StopRun();
  machine_.Clear();
}

void WorkspaceCode::OnApplicationFocus(bool focused) {
  if (focused) ZukiInterface::RequestZukiConfiguration();
}

void WorkspaceCode::SetStartButton(engine::Selectable* button) {
  startButton_ = engine::Ref<engine::Selectable>(button);
  RefreshStartButton();
}

void WorkspaceCode::SetStartState(State* state) {
  ProgramStep* step = state ? state->GetComponent<ProgramStep>() : nullptr;
  if (!step) return;
  if (ProgramPointer* pointer = ProgramPointer::Find(session_.Get()))
    pointer->SetStartStep(step);
  else
    ProgramStep::RefreshStart(step);
}

State* WorkspaceCode::startState() const {
  ProgramPointer* pointer = ProgramPointer::Find(session_.Get());
  ProgramStep* step = pointer ? pointer->current() : nullptr;
  return step ? step->state() : nullptr;
}

void WorkspaceCode::SetStateContent(engine::CanvasGroup* group) { stateContent_ = engine::Ref<engine::CanvasGroup>(group); }

std::uint64_t WorkspaceCode::ModuleMask() {
  std::uint64_t mask = 0x8000;
  for (const ModuleRequirement* r : engine::Scene::FindObjectsOfType<ModuleRequirement>(true)) {
    const engine::GameObject* o = r->gameObject();
    if (o->GetComponent<::Action>() || o->GetComponent<::Trigger>()) mask |= r->requirement();
  }
  return mask;
}

void WorkspaceCode::ToggleRun() {
  if (run_)
    StopRun();
  else if (startState())
    StartRun();
  // Without a state there is nothing to run: Start stays Start, and nothing is sent.
}

void WorkspaceCode::StartRun() {
  run_ = true;
  engine::Log::Info("Running program");
  engine::Device::Backend().SetKeepAwake(true);
  if (CodeAnalytics* a = CodeAnalytics::Instance()) {
    const std::uint64_t mask = ModuleMask();
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
    a->ModulesInProject(Zukiworks::Orrery::Project::id, bytes);
    a->ProjectPlay(Zukiworks::Orrery::Project::id);
  }
  runHere_ = true;
  RememberView();
  if (CodeSession* session = session_.Get()) session->Choose(CodeSession::Tool::None);  // no editing while the program runs
  BuildAndRun();
  if (auto* group = stateContent_.Get()) group->SetBlocksRaycasts(false);
}

void WorkspaceCode::StopRun() {
  if (!run_) return;
  run_ = false;
  engine::Log::Info("Stopping program");
  engine::Device::Backend().SetKeepAwake(false);
  if (CodeAnalytics* a = CodeAnalytics::Instance()) a->ProjectStop(Zukiworks::Orrery::Project::id);
  runHere_ = false;
  machine_.Stop();
  machine_.Clear();
  ZukiInterface::SetRunCommand(0);
  if (ProgramPointer* pointer = ProgramPointer::Find(session_.Get())) pointer->Reset();
  if (auto* group = stateContent_.Get()) group->SetBlocksRaycasts(true);
  RefreshStartButton();
  for (::Trigger* t : engine::Scene::FindObjectsOfType<::Trigger>(true)) t->Highlight(false, false);
  GiveViewBack();
}

void WorkspaceCode::BuildAndRun() {
  if (StateContainer* workspace = states())
    ProgramCompiler::Build(*workspace, machine_);
  else
    machine_.Clear();
  SendStates();
}

void WorkspaceCode::SendStates() {
  const int start = ProgramCompiler::StartId(startState());
  if (start != 0)
    machine_.Start(start);  // resets the current state, so the start state is always announced
  else
    machine_.Run();
}

void WorkspaceCode::RefreshStartButton() {
  bool usable = ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected;
  for (const ModuleRequirement* r : engine::Scene::FindObjectsOfType<ModuleRequirement>(true))
    if (!r->gameObject()->IsDestroying() && !r->Meet()) usable = false;
  startUsable_ = usable;
  if (run_) return;  // while running the button stays as it is
  if (auto* button = startButton_.Get()) button->SetInteractable(usable);
}

void WorkspaceCode::ConfigChanged() {
  // Every connect handshake asks for the configuration again, so a robot back after a lost link
  // reports the modules it had: only a report that differs from the one before ends the run.
  const bool changed = ZukiInterface::config() != modules_;
  modules_ = ZukiInterface::config();
  if (!run_)
    RefreshStartButton();
  else if (changed)
    StopRun();
}

void WorkspaceCode::RunProgramChanged(std::uint8_t run) {
  // Only the connected robot's word counts: a report without a link (a late frame of a robot that
  // has gone) leaves the run alone.
  if (!runHere_ || ZukiPlugin::ConnectionState() != ZukiPlugin::StateConnected) return;
  if ((run != 0) != run_) StopRun();
}
