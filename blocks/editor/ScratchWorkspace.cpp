#include "ui/kit/Bind.h"
#include "blocks/editor/ScratchWorkspace.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "blocks/editor/ScratchProgramFile.h"
#include "blocks/editor/ScratchProject.h"
#include "blocks/editor/ScratchWatch.h"
#include "blocks/elements/BlockMessages.h"
#include "blocks/elements/Requirements.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchProgram.h"
#include "blocks/machine/Block.h"
#include "blocks/machine/IBlock.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Offscreen.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/MotorSetupWindow.h"
#include "link/RobotPort.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "projects/AnalyticsSink.h"
#include "ui/notifications/SaveFailedBanner.h"
#include "projects/AppSettings.h"
#include "editor/Preview.h"
#include "blocks/elements/ScratchSession.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {
// Those on the screen count: a block put away (inactive) does not hold the program back.
bool AllRequirementsMet(const ScratchSession* session) {
  if (!session) return true;
  for (ScratchRequirement* r : session->requirements().Live())
    if (r->gameObject()->activeInHierarchy() && !r->Satisfy()) return false;
  return true;
}

// The corners of an object's own rectangle posed `pose`: bottom-left and top-right.
std::pair<Vector3, Vector3> Corners(const GameObject& o, const engine::WorldPose& pose) {
  if (auto* rect = o.rectTransform<engine::RectTransform>()) {
    const engine::Rect r = rect->rect();
    return {pose.Apply({r.xMin(), r.yMin(), 0}), pose.Apply({r.xMax(), r.yMax(), 0})};
  }
  return {pose.o, pose.o};
}

// The pose of `below`, an object under `top` (posed `topPose`), from the objects between them.
std::optional<engine::WorldPose> PoseUnder(const GameObject& top, const engine::WorldPose& topPose, const GameObject& below) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &below; o != &top; o = o->parent()) {
    if (!o) return std::nullopt;
    chain.push_back(o);
  }
  engine::WorldPose pose = topPose;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) pose = engine::WorldPose::Child(pose, (*it)->transform());
  return pose;
}
}  // namespace

ScratchWorkspace::ScratchWorkspace(ScratchWorkspaceView view) : view_(std::move(view)) {}

ScratchWorkspace::~ScratchWorkspace() = default;

ScratchWorkspace* ScratchWorkspace::Of(const engine::Component* c) {
  const ScratchSession* session = ScratchSession::Of(c);
  return session ? session->workspace() : nullptr;
}

void ScratchWorkspace::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchWorkspace.content", view_.content);
  kit::Need(out, "ScratchWorkspace.playButton", view_.playButton);
  kit::Need(out, "ScratchWorkspace.stopButton", view_.stopButton);
  kit::Need(out, "ScratchWorkspace.motorSetup", view_.motorSetup);
}

void ScratchWorkspace::Awake() {
  kit::CheckRequired(*this);
  ScratchFactory& factory = ScratchFactory::Of(*this);
  factory.globalVariables = &globals_;
  factory.functions = &functions_;
  ScratchSession* session = ScratchSession::Of(this);
  if (!session) {
    GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    session = root->AddComponent<ScratchSession>();
  }
  session_ = session->ref<ScratchSession>();
  session->SetWorkspace(ref<ScratchWorkspace>());
  session->SetContent(view_.content);
  session->openMotorSetup = [m = view_.motorSetup] {
    if (MotorSetupWindow* window = m.Get()) window->Show();
  };
  session->workspaceVariables = [w = ref<ScratchWorkspace>()]() -> const ScratchMachine::VariableMap* {
    return w ? &w.Get()->globals_ : nullptr;
  };
  auto self = ref<ScratchWorkspace>();
  // Every connect handshake asks for the configuration again, so a robot back after a lost link
  // reports the modules it had: only a report that differs from the one before ends the run.
  modules_ = ZukiInterface::config();
  subscriptions_.push_back(ZukiInterface::ZukiConfigurationEvent.Subscribe([self](const ZukiInterface::Bytes&) {
    if (ScratchWorkspace* w = self.Get()) {
      const bool changed = ZukiInterface::config() != w->modules_;
      w->modules_ = ZukiInterface::config();
      if (changed) w->Stop();
      w->RefreshStartButton();
    }
  }));
  subscriptions_.push_back(ZukiInterface::BatteryEvent.Subscribe([self](std::uint8_t, std::uint8_t mode) {
    if (ScratchWorkspace* w = self.Get(); w && (mode == 2 || mode == 3)) w->Stop();  // on external power
  }));
  subscriptions_.push_back(ZukiPlugin::ConnectionStateChangedEvent.Subscribe([self](int) {
    if (ScratchWorkspace* w = self.Get()) w->RefreshStartButton();  // a lost link does not stop a run
  }));
  // A program of hundreds of blocks starts hundreds of requirements in one frame: the button is
  // refreshed once, at the end of it.
  subscriptions_.push_back(session->requirementsChanged().Subscribe([self] {
    if (ScratchWorkspace* w = self.Get()) w->requirementsChanged_ = true;
  }));
  ShowRunning(false);
  if (auto* sink = Zukiworks::Orrery::AnalyticsSink::Instance()) sink->ScreenChanged("workspace");
}

void ScratchWorkspace::Start() {
  if (const auto* record = handover::scratchProject.Get<ScratchProjectXml>()) {
    path_ = record->path;
    name_ = record->name.empty() ? "Project" : record->name;
    Load(*record);
  } else if (handover::workshop) {
    name_ = *handover::workshop;
    LoadResource(*handover::workshop);
  } else {
    PlaceStartBlock();
  }
  RefreshStartButton();
}

void ScratchWorkspace::LateUpdate() {
  if (!requirementsChanged_) return;
  requirementsChanged_ = false;
  RefreshStartButton();
}

void ScratchWorkspace::OnDestroy() {
  Stop();
  subscriptions_.clear();
  ScratchFactory& factory = ScratchFactory::Of(*this);
  if (factory.globalVariables == &globals_) factory.globalVariables = nullptr;
  if (factory.functions == &functions_) factory.functions = nullptr;
  if (ScratchSession* session = session_.Get()) session->workspaceVariables = {};
}

void ScratchWorkspace::PlaceStartBlock() {
  ScratchFactory& factory = ScratchFactory::Of(*this);
  factory.parent = content();
  if (ScratchElement* start = factory.Create("start")) {
    start->gameObject()->transform().SetLocalPosition({0, 0, 0});
  }
  factory.parent = nullptr;
}

void ScratchWorkspace::Load(const ScratchProjectXml& xml) {
  ScratchFactory& factory = ScratchFactory::Of(*this);
  factory.parent = content();
  const std::vector<ScratchVariable*> watched =
      ScratchProgramFile::Apply(xml, {.content = content(), .motorSetup = Target().motorSetup, .variables = &globals_, .functions = &functions_});
  factory.parent = nullptr;
  if (MotorSetupWindow* wiring = kit::Ref(view_.motorSetup, "ScratchWorkspace.motorSetup")) wiring->Refresh();
  if (ScratchWatch* panel = ScratchWatch::Of(this))
    for (ScratchVariable* reporter : watched) panel->AddLast(reporter);
  for (const auto& entry : globals_.Entries()) Loaded.Raise(entry.first);  // the palette's entries
  for (const auto& function : functions_) FunctionLoaded.Raise(function.first);
  // Every loop and if-else was sized by the read, each stack measured once.
  BroadcastVariables();
}

void ScratchWorkspace::LoadResource(const std::string& name) {
  if (auto program = ScratchProject::LoadShipped(name)) Load(*program);
}

void ScratchWorkspace::RefreshStartButton() {
  if (engine::Button* play = kit::Ref(view_.playButton, "ScratchWorkspace.playButton")) play->SetInteractable(StartAllowed(ZukiPlugin::ConnectionState(), AllRequirementsMet(session_.Get())));
}

void ScratchWorkspace::ShowRunning(bool running) {
  if (engine::Button* play = kit::Ref(view_.playButton, "ScratchWorkspace.playButton")) play->gameObject()->SetActive(!running);
  if (engine::Button* stop = kit::Ref(view_.stopButton, "ScratchWorkspace.stopButton")) stop->gameObject()->SetActive(running);
}

void ScratchWorkspace::ToggleRun() {
  if (run_) Stop();
  else Run();
}

void ScratchWorkspace::Run() {
  ScratchSession* session = session_.Get();
  if (run_ || !session) return;
  run_ = true;
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  ShowRunning(true);
  // The program is captured here, whole: each start's chain and each function's body hold what
  // their fields show now.
  ScratchProgram program = content() ? ScratchProgram::Capture(*content()) : ScratchProgram{};
  sources_ = std::move(program.blocks);
  ScratchMachine::Interpreter& interpreter = session->interpreter();
  interpreter.SetFunctions(std::move(program.functions));
  for (const auto& [name, value] : globals_) interpreter.SetVariable(name, value);
  if (program.starts.empty()) {
    Stop();
    return;
  }
  // A machine may end as it starts: whether the run is over is asked once every machine is made.
  starting_ = true;
  for (const ScratchMachine::BlockRecipe& start : program.starts) {
    ScratchMachine::Machine* machine = &interpreter.AddMachine();
    auto self = ref<ScratchWorkspace>();
    machineEvents_.push_back(machine->FinishedEvent.Subscribe([self] {
      if (ScratchWorkspace* w = self.Get()) w->Finished();
    }));
    const std::size_t index = interpreter.machines().size() - 1;
    machineEvents_.push_back(machine->BlockChangedEvent.Subscribe([self, index](ScratchMachine::Block* block) {
      if (ScratchWorkspace* w = self.Get()) w->BlockChanged(index, block);
    }));
    ScratchMachine::Block* chain = start(*machine);
    GameObject* marker = view_.indicator ? view_.indicator(content()) : nullptr;
    if (marker) marker->transform().SetAsLastSibling();
    indicators_.push_back(marker ? marker->ref() : engine::Ref<GameObject>{});
    machine->Run(chain);
  }
  starting_ = false;
  Finished();
}

const std::vector<std::unique_ptr<ScratchMachine::Machine>>& ScratchWorkspace::machines() const {
  static const std::vector<std::unique_ptr<ScratchMachine::Machine>> none;
  ScratchSession* session = session_.Get();
  return session ? session->interpreter().machines() : none;
}

void ScratchWorkspace::BlockChanged(std::size_t index, ScratchMachine::Block* block) {
  // A machine that is no longer running (stopped, or its marker gone) moves no marker.
  const auto& running = machines();
  if (!run_ || index >= running.size() || index >= indicators_.size() || !running[index]->Running()) return;
  GameObject* marker = indicators_[index].Get();
  auto source = block ? sources_.find(block->Source()) : sources_.end();
  GameObject* own = source != sources_.end() ? source->second.Get() : nullptr;
  if (!marker || !own || !content()) return;
  if (at_.size() <= index) at_.resize(index + 1);
  at_[index] = own->ref();
  const Vector3 offset = content()->transform().TransformVector({IndicatorOffset.x, IndicatorOffset.y, 0});
  const float x = ScratchProgram::Outermost(own)->transform().position().x;
  const float y = own->transform().position().y;
  marker->transform().SetPosition({x + offset.x, y + offset.y, 0});
}

std::vector<GameObject*> ScratchWorkspace::RunningBlocks() const {
  std::vector<GameObject*> out;
  const auto& running = machines();
  for (std::size_t i = 0; run_ && i < at_.size() && i < running.size(); ++i)
    if (GameObject* block = at_[i].Get(); block && running[i]->Running()) out.push_back(block);
  return out;
}

void ScratchWorkspace::Finished() {
  if (!run_ || starting_) return;
  bool any = false;
  const auto& running = machines();
  for (std::size_t i = 0; i < running.size(); ++i) {
    if (running[i]->Running()) {
      any = true;
      continue;
    }
    if (i < indicators_.size() && indicators_[i]) {
      engine::Destroy(indicators_[i].Get());
      indicators_[i] = {};
    }
  }
  if (!any) Stop();
}

void ScratchWorkspace::Stop() {
  if (!run_) return;
  run_ = false;
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
  ShowRunning(false);
  for (auto& marker : indicators_)
    if (marker) engine::Destroy(marker.Get());
  indicators_.clear();
  at_.clear();
  machineEvents_.clear();
  sources_.clear();
  // Stop may be reached from a machine's own event: the machines are freed once their code returned.
  if (ScratchSession* session = session_.Get()) session->interpreter().RemoveMachines();
  SendStopCommands();
}

void ScratchWorkspace::SendStopCommands() {
  ScratchSession* session = session_.Get();
  RobotPort& robot = session ? session->interpreter().port() : RobotPort::Current();
  robot.SetRunCommand(0);
  Module::ForEachAvailable(ModuleType::Motor, [&robot](int i) { robot.SetMotorSpeed(i, 0); });
  Module::ForEachAvailable(ModuleType::LedRgb, [&robot](int i) { robot.SetLedColour(i, 0, {0, 0, 0}); });
  Module::ForEachAvailable(ModuleType::LedMatrix, [&robot](int i) { robot.SetMatrix(RobotPort::Bytes(8, 0), i); });
}

void ScratchWorkspace::Exit() {
  const bool workshop = handover::workshop.has_value();
  if (workshop) AppSettings::Instance().UnlockNextWorkshop(*handover::workshop);
  Stop();
  if (!ui::SaveFailedBanner::Attempt(view_.saveFailed.Get(), [this] { return Save(); })) return;  // the editor stays open with the program
  handover::hubPage = handover::PageAfterEditor(handover::kCodeProjectsPage, workshop);
  handover::codeSection = handover::kBlocksSection;
  engine::Scene::LoadScreen("vu_doziv");
}

ScratchProgramTarget ScratchWorkspace::Target() const {
  MotorSetupWindow* wiring = view_.motorSetup.Get();
  return {.content = content(),
          .motorSetup = wiring ? &wiring->MotorSetup() : nullptr,
          .variables = const_cast<ScratchMachine::VariableMap*>(&globals_),
          .functions = const_cast<ScratchFunctionTable*>(&functions_)};
}

std::vector<ScratchVariable*> ScratchWorkspace::Watched() const {
  ScratchWatch* panel = ScratchWatch::Of(this);
  return panel ? panel->Watched() : std::vector<ScratchVariable*>{};
}

ScratchProjectXml ScratchWorkspace::Capture() const { return ScratchProgramFile::Capture(Target(), Watched()); }

bool ScratchWorkspace::Save() {
  // A workshop program has no path: it is saved as a new program under the workshop's name.
  auto saved = ScratchProject::Save(name_, path_, Target(), Watched());
  if (!saved) return false;
  engine::Log::Info("Saved block program: " + saved->path);
  path_ = saved->path;
  if (!WritePreview(saved->path)) engine::Log::Warning("No preview written for " + saved->path);
  Saved.Raise(saved->path);
  return true;
}

std::optional<std::pair<Vector2, Vector2>> ScratchWorkspace::ProgramBounds() const {
  GameObject* c = content();
  if (!c) return std::nullopt;
  std::optional<std::pair<Vector2, Vector2>> box;
  auto add = [&](Vector3 a, Vector3 b) {
    const Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    if (!box) box = std::pair{lo, hi};
    box->first = {std::min(box->first.x, lo.x), std::min(box->first.y, lo.y)};
    box->second = {std::max(box->second.x, hi.x), std::max(box->second.y, hi.y)};
  };
  // One walk down the content's tree, each object posed in the content's own frame from its
  // parent's pose: a long stack nests thousands of blocks, and asking each for its world corners
  // would walk up every block above it.
  std::vector<std::pair<const GameObject*, engine::WorldPose>> open{{c, engine::WorldPose{}}};
  while (!open.empty()) {
    const auto [o, pose] = open.back();
    open.pop_back();
    if (!o->activeInHierarchy()) continue;  // a block put away does not hold the program back
    for (ScratchBlock* b : o->GetComponents<ScratchBlock>()) {
      auto [lo, hi] = Corners(*o, pose);
      // A stack block reaches down to its first connector, where the next block hangs.
      if (ScratchConnector* main = b->MainConnector()) {
        if (const auto at = PoseUnder(*o, pose, *main->gameObject())) lo.y = std::min(lo.y, at->o.y);
        else lo.y = std::min(lo.y, c->transform().InverseTransformPoint(main->gameObject()->transform().position()).y);
      }
      add(lo, hi);
    }
    if (o->GetComponent<ScratchVariable>()) {
      const auto [lo, hi] = Corners(*o, pose);
      add(lo, hi);
    }
    for (int i = o->childCount() - 1; i >= 0; --i) {
      const GameObject* child = o->child(i);
      open.emplace_back(child, engine::WorldPose::Child(pose, child->transform()));
    }
  }
  return box;
}

PreviewFrame ScratchWorkspace::PreviewFrameFor(Vector2 min, Vector2 max) {
  PreviewFrame f;
  f.centre = {(min.x + max.x) / 2, (min.y + max.y) / 2};
  f.orthographicSize = std::max(std::max(max.x - min.x, max.y - min.y) * 0.5f + 10, 256.0f);
  return f;
}

bool ScratchWorkspace::WritePreview(const std::string& programPath) {
  GameObject* c = content();
  auto* area = view_.area.Get();
  if (!c || !area) return false;
  // Frame the program in the visible area, draw, and put everything back whatever happens.
  auto bounds = ProgramBounds();
  const PreviewFrame frame = bounds ? PreviewFrameFor(bounds->first, bounds->second) : PreviewFrame{};
  const Vector3 oldPosition = c->transform().localPosition();
  const Vector3 oldScale = c->transform().localScale();
  const engine::Rect box = area->rect();
  // The content's parent may draw blocks larger than their units: the frame is in the area's units.
  const float parentScale = std::abs(c->transform().parent()->lossyScale().y / std::max(1e-6f, std::abs(area->lossyScale().y)));
  const float scale = box.height / (2 * frame.orthographicSize) / (parentScale > 0 ? parentScale : 1);
  c->transform().SetLocalScale({scale, scale, 1});
  const Vector3 areaCentre = c->transform().parent()->InverseTransformPoint(area->TransformPoint({box.center().x, box.center().y, 0}));
  c->transform().SetLocalPosition({areaCentre.x - frame.centre.x * scale, areaCentre.y - frame.centre.y * scale, oldPosition.z});
  const auto screen = editor::DrawScreenWithout(view_.hideOnPreview, engine::Color::White());
  c->transform().SetLocalScale(oldScale);
  c->transform().SetLocalPosition(oldPosition);
  if (!screen) return false;
  const engine::Rect px = engine::RectTransformUtility::ScreenBounds(*area, nullptr);
  const engine::Bitmap cut = editor::CutScreen(*screen, px.xMin(), px.yMin(), px.xMax(), px.yMax());
  if (cut.empty()) return false;
  return engine::Storage::WriteFileAtomic(ScratchProjectXml::Format().PreviewPath(programPath), engine::ImageCodec::EncodeJpeg(cut));
}

void ScratchWorkspace::BroadcastVariables() {
  engine::BroadcastMessageAll(gameObject(), BlockMessages::GlobalVariablesChanged, engine::MessageArg(globals_),
                              engine::SendMessageOptions::DontRequireReceiver);
}

void ScratchWorkspace::AddGlobalVariable(const std::string& name, ScratchMachine::RuntimeValue value) {
  globals_.Set(name, std::move(value));
  BroadcastVariables();
}

void ScratchWorkspace::RemoveGlobalVariable(const std::string& name) {
  globals_.Remove(name);
  BroadcastVariables();
}

void ScratchWorkspace::AddFunction(const std::string& name, std::vector<ScratchFunctionArgument> arguments, bool instantiate) {
  auto it = std::find_if(functions_.begin(), functions_.end(), [&](const auto& f) { return f.first == name; });
  if (it != functions_.end()) it->second = std::move(arguments);
  else functions_.emplace_back(name, std::move(arguments));
  if (!instantiate) return;
  // At the origin, or below the program when it would lie over blocks there (the start block the
  // child moved beside the origin too): it never covers a block (beside it, the watch panel would).
  const auto bounds = ProgramBounds();
  ScratchFactory& factory = ScratchFactory::Of(*this);
  factory.parent = content();
  ScratchElement* d = factory.Create("function definition " + name);
  factory.parent = nullptr;
  if (!d) return;
  d->gameObject()->transform().SetLocalPosition({0, 0, 0});
  if (bounds)
    if (const auto pose = PoseUnder(*content(), engine::WorldPose{}, *d->gameObject())) {
      const auto [lo, hi] = Corners(*d->gameObject(), *pose);
      constexpr float near = 1;  // a block whose edge touches the definition's covers it too
      const bool taken = bounds->first.x <= hi.x + near && bounds->second.x >= lo.x - near && bounds->first.y <= hi.y + near &&
                         bounds->second.y >= lo.y - near;
      if (taken) d->gameObject()->transform().SetLocalPosition({0, bounds->first.y - DefinitionGap, 0});
    }
  // Below the program it may lie under the open drawer (or out of sight): the view brings it in
  // as it does a block the child lets go of there.
  if (ScratchSession* session = ScratchSession::Of(this)) session->blockDropped().Raise(*d);
}

void ScratchWorkspace::RemoveFunction(const std::string& name) {
  std::erase_if(functions_, [&](const auto& f) { return f.first == name; });
}

std::string ScratchWorkspace::FunctionName(const std::string& name) const {
  auto taken = [&](const std::string& n) { return std::any_of(functions_.begin(), functions_.end(), [&](const auto& f) { return f.first == n; }); };
  if (!taken(name)) return name;
  for (int n = 2;; ++n)
    if (!taken(name + std::to_string(n))) return name + std::to_string(n);
}
