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
#include "ui/kit/Bind.h"
#include "projects/AnalyticsSink.h"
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
  if (!session->workspace()) session->Bind(ref<WorkspaceCode>(), states());
  session_ = session->ref<CodeSession>();
  tool_ = session->toolChanged().Subscribe([this](CodeSession::Tool tool) { ShowTool(tool); });
  requirements_ = session->requirementsChanged().Subscribe([this] { RequirementsChanged(); });
  runReport_ = ZukiInterface::RunProgramEvent.Subscribe([this](std::uint8_t run) { RunProgramChanged(run); });
  modules_ = ZukiInterface::config();
  config_ = ZukiInterface::ZukiConfigurationEvent.Subscribe([this](const auto&) { ConfigChanged(); });
  connection_ = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([this](int) {
    if (!Running()) RefreshStartButton();  // a lost link does not stop a running program
  });
  // However the run stops (the button, the program's end, the robot's word), the screen follows.
  stopped_ = session->run().stopped().Subscribe([this] { RunStopped(); });
  // Every drop of a new element from the dock stops a running program.
  dropped_ = ObjectCreator::ElementDropped().Subscribe([this] {
    if (Running()) ToggleRun();
  });
  RefreshStartButton();
}

void WorkspaceCode::Update() {
  // First: the program's step comes before anything else in the frame.
  // The session is made or found in Awake and lives on the screen's root as long as the workspace.
  if (CodeSession* session = kit::Ref(session_, "WorkspaceCode.session")) session->run().machine().Update();
  if (startButtonStale_) {
    startButtonStale_ = false;
    RefreshStartButton();
  }
  RefreshStartLook();
  FollowCurrentState();
}

void WorkspaceCode::OnDestroy() {
  StopRun();
  if (CodeSession* session = session_.Get()) session->run().machine().Clear();
}

void WorkspaceCode::OnApplicationFocus(bool focused) {
  if (focused) ZukiInterface::RequestZukiConfigurationIfReady();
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

std::vector<const ModuleRequirement*> WorkspaceCode::ShownRequirements() const {
  std::vector<const ModuleRequirement*> out;
  const CodeSession* session = session_.Get();
  if (!session) return out;
  for (const ModuleRequirement* r : session->requirements().Live()) {
    const engine::GameObject* o = r->gameObject();
    if (o->activeInHierarchy() && !o->IsDestroying()) out.push_back(r);
  }
  return out;
}

std::uint64_t WorkspaceCode::ModuleMask() const {
  std::uint64_t mask = 0x8000;
  for (const ModuleRequirement* r : ShownRequirements()) {
    const engine::GameObject* o = r->gameObject();
    if (o->GetComponent<::Action>() || o->GetComponent<::Trigger>()) mask |= r->requirement();
  }
  return mask;
}

bool WorkspaceCode::Running() const {
  const CodeSession* session = session_.Get();
  return session && session->run().running();
}

void WorkspaceCode::ToggleRun() {
  if (Running())
    StopRun();
  else if (startState())
    StartRun();
  // Without a state there is nothing to run: Start stays Start, and nothing is sent.
}

void WorkspaceCode::StartRun() {
  CodeSession* session = kit::Ref(session_, "WorkspaceCode.session");
  if (!session) return;
  engine::Log::Info("Running program");
  if (auto* a = Zukiworks::Orrery::AnalyticsSink::Instance()) {
    const std::uint64_t mask = ModuleMask();
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
    a->ModulesInProject(Zukiworks::Orrery::Project::id, bytes);
    a->ProjectPlay(Zukiworks::Orrery::Project::id);
  }
  RememberView();
  session->Choose(CodeSession::Tool::None);  // no editing while the program runs
  session->run().Start(states(), startState());
  if (auto* group = stateContent_.Get()) group->SetBlocksRaycasts(false);
}

void WorkspaceCode::StopRun() {
  if (CodeSession* session = session_.Get()) session->run().Stop();
}

void WorkspaceCode::RunStopped() {
  engine::Log::Info("Stopping program");
  if (auto* a = Zukiworks::Orrery::AnalyticsSink::Instance()) a->ProjectStop(Zukiworks::Orrery::Project::id);
  if (ProgramPointer* pointer = ProgramPointer::Find(session_.Get())) pointer->Reset();
  if (auto* group = stateContent_.Get()) group->SetBlocksRaycasts(true);
  RefreshStartButton();
  GiveViewBack();
}

void WorkspaceCode::BuildAndRun() {
  if (CodeSession* session = kit::Ref(session_, "WorkspaceCode.session")) session->run().Show(states(), startState());
}

void WorkspaceCode::RefreshStartButton() {
  bool usable = ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected;
  for (const ModuleRequirement* r : ShownRequirements())
    if (!r->Meet()) usable = false;
  startUsable_ = usable;
  if (Running()) return;  // while running the button stays as it is
  if (auto* button = startButton_.Get()) button->SetInteractable(usable);
}

void WorkspaceCode::ConfigChanged() {
  // Every connect handshake asks for the configuration again, so a robot back after a lost link
  // reports the modules it had: only a report that differs from the one before ends the run.
  const bool changed = ZukiInterface::config() != modules_;
  modules_ = ZukiInterface::config();
  if (!Running())
    RefreshStartButton();
  else if (changed)
    StopRun();
}

void WorkspaceCode::RunProgramChanged(std::uint8_t run) {
  if (CodeSession* session = session_.Get())
    session->run().RobotReported(run, ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected);
}
