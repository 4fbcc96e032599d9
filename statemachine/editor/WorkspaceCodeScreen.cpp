// WorkspaceCode's screen half: the ordered screen start, loading, the tools and their looks, the
// following of the running state, and leaving with or without saving.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "handover/Handover.h"
#include "link/MotorSetupWindow.h"
#include "projects/AppSettings.h"
#include "statemachine/editor/ActionGroup.h"
#include "statemachine/editor/CodeAnalytics.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/CodeExit.h"
#include "statemachine/editor/CodeLooks.h"
#include "statemachine/editor/CodePreview.h"
#include "statemachine/editor/CodeTools.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/LoopCreator.h"
#include "statemachine/editor/ProgramLoader.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/editor/Selectors.h"
#include "statemachine/editor/StateTools.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/TransitionCreator.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/DataHolder.h"
#include "statemachine/elements/Trigger.h"
#include "ui/UiMotion.h"
#include "ui/kit/Text.h"
#include "ui/localization/Vocabulary.h"
#include "ui/notifications/SaveFailedBanner.h"
#include "ui/kit/Theme.h"

void WorkspaceCode::Bind(WorkspaceCodeView view) { view_ = std::move(view); }

StateContainer* WorkspaceCode::states() const { return GetComponent<StateContainer>(); }

namespace {
engine::Color ColourOf(const engine::Ref<engine::Graphic>& g) { return g.Get() ? g.Get()->color() : engine::Color{1, 1, 1, 1}; }
engine::Color FirstColour(const std::vector<engine::Ref<engine::Graphic>>& list) {
  return list.empty() ? engine::Color{1, 1, 1, 1} : ColourOf(list.front());
}
}  // namespace

void WorkspaceCode::Start() {
  projectChanged = false;
  connectOff_ = ColourOf(view_.connectBackground);
  connectIconOff_ = FirstColour(view_.connectIcons);
  loopOff_ = ColourOf(view_.loopBackground);
  loopIconOff_ = FirstColour(view_.loopIcons);
  eraserOff_ = ColourOf(view_.eraserBackground);
  eraserIconOff_ = FirstColour(view_.eraserIcons);
  if (auto* field = view_.projectName.Get())
    field->SetTextWithoutNotify(Zukiworks::Localization::Vocabulary::Instance().Item("code.newProgram"));
  if (const auto* xml = ProjectCode::current.Get<ProjectCodeXml>()) LoadProject(*xml);
  if (auto* restore = view_.restoreButton.Get()) restore->SetActive(WorkshopSelector::current.has_value());
  if (WorkshopSelector::current) {
    LoadXML(*WorkshopSelector::current);
    projectChanged = false;  // the workshop's own program, unchanged until the child edits it
  }
  if (auto* window = view_.saveWindow.Get()) window->SetActive(false);
  if (auto* banner = view_.saveFailed.Get()) banner->SetActive(false);
  CodeTools::Choose(CodeTools::Tool::None);
  transitionMode_ = loopMode_ = eraseMode_ = false;
  RefreshStartButton();
}

void WorkspaceCode::LoadProject(const ProjectCodeXml& xml) {
  projectChanged = true;
  if (auto* field = view_.projectName.Get()) field->SetTextWithoutNotify(xml.name);
  StateContainer* workspace = states();
  if (!workspace) return;
  MotorSetupWindow* wiring = view_.motorSetup.Get();
  const LoadedProgram loaded = ProgramLoader::Load(xml, *workspace, wiring ? &wiring->MotorSetup() : nullptr);
  if (wiring) wiring->Refresh();
  if (State* start = loaded.start.Get()) SetStartState(start);
  // Centre the program: the middle of its states' box comes to the workspace's origin.
  const auto top = workspace->states();
  if (top.empty()) return;
  engine::Vector3 lo = top.front()->transform().localPosition(), hi = lo;
  for (const State* s : top) {
    const engine::Vector3 p = s->transform().localPosition();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
  }
  if (engine::GameObject* content = view_.content.Get())
    content->transform().SetLocalPosition({-(lo.x + hi.x) / 2, -(lo.y + hi.y) / 2, 0});
}

bool WorkspaceCode::LoadXML(const std::string& name) {
  auto xml = ProjectCode::LoadBuiltIn(name);
  if (!xml) return false;  // logged by the store; whatever is on the screen stays
  LoadProject(*xml);
  return true;
}

void WorkspaceCode::RestoreWorkshop() {
  if (!WorkshopSelector::current) return;
  if (run_) StopRun();
  for (State* s : engine::Scene::FindObjectsOfType<State>()) engine::Destroy(s->gameObject());
  // The old tiles go at the end of this frame; the program comes back in the next one, so the
  // fresh states get the ids the old ones free.
  engine::Ref<WorkspaceCode> self = ref<WorkspaceCode>();
  engine::TweenDef def;
  def.duration = 0;
  def.onComplete = [self] {
    if (WorkspaceCode* w = self.Get(); w && WorkshopSelector::current) {
      w->LoadXML(*WorkshopSelector::current);
      projectChanged = false;
    }
  };
  engine::Tweens::Value(def, 0.0f, 1.0f);
}

void WorkspaceCode::TweenColorTo(engine::Color colour) {
  auto* bg = view_.background.Get();
  if (!bg) return;
  engine::TweenDef def = UiMotion::Def(0.25, engine::Ease::QuadInOut, bg);
  engine::Tweens::Value(def, bg->color(), colour, [ref = view_.background](engine::Color c) {
    if (auto* g = ref.Get()) g->SetColor(c);
  });
}

void WorkspaceCode::ToggleConnectMode() {
  const bool on = !TransitionCreator::createMode;
  CodeTools::Choose(on ? CodeTools::Tool::Connect : CodeTools::Tool::None);
  if (Dock* dock = view_.dock.Get()) dock->HightlightCategory(-1);
  TweenColorTo(on ? CodeLooks::ConnectColor() : CodeLooks::DefaultColor());
}

void WorkspaceCode::ToggleLoopMode() {
  const bool on = !LoopCreator::createMode;
  CodeTools::Choose(on ? CodeTools::Tool::Loop : CodeTools::Tool::None);
  if (Dock* dock = view_.dock.Get()) dock->HightlightCategory(-1);
  TweenColorTo(on ? CodeLooks::LoopColor() : CodeLooks::DefaultColor());
}

void WorkspaceCode::ToggleEraserTool() {
  const bool on = !EraserTool::eraseMode;
  CodeTools::Choose(on ? CodeTools::Tool::Eraser : CodeTools::Tool::None);
  if (Dock* dock = view_.dock.Get()) dock->HightlightCategory(-1);
  TweenColorTo(on ? CodeLooks::EraserColor() : CodeLooks::DefaultColor());
}

void WorkspaceCode::TurnOffTools() {
  if (TransitionCreator::createMode) ToggleConnectMode();
  if (LoopCreator::createMode) ToggleLoopMode();
  if (EraserTool::eraseMode) ToggleEraserTool();
}

void WorkspaceCode::Tint(const engine::Ref<engine::Graphic>& bg, const std::vector<engine::Ref<engine::Graphic>>& icons, bool on,
                         engine::Color bgOff, engine::Color iconOff) {
  if (auto* g = bg.Get()) g->SetColor(on ? kit::Palette::Navy() : bgOff);
  for (const auto& r : icons)
    if (auto* g = r.Get()) g->SetColor(on ? kit::Palette::OnColour() : iconOff);
}

void WorkspaceCode::RefreshToolLooks() {
  const bool connect = TransitionCreator::createMode, loop = LoopCreator::createMode, erase = EraserTool::eraseMode;
  Tint(view_.connectBackground, view_.connectIcons, connect, connectOff_, connectIconOff_);
  Tint(view_.loopBackground, view_.loopIcons, loop, loopOff_, loopIconOff_);
  Tint(view_.eraserBackground, view_.eraserIcons, erase, eraserOff_, eraserIconOff_);
  // A tool switched off elsewhere (a dock category, a run, a tap on the background) restores the tint.
  if ((transitionMode_ || loopMode_ || eraseMode_) && !connect && !loop && !erase) TweenColorTo(CodeLooks::DefaultColor());
  if (transitionMode_ != connect || loopMode_ != loop || eraseMode_ != erase) ToolSurfaces::Apply();
  transitionMode_ = connect;
  loopMode_ = loop;
  eraseMode_ = erase;
  if (auto* label = view_.startLabel.Get()) kit::SetText(label, kit::Text::Key(run_ ? "code.stop" : "code.start"));
  if (auto* g = view_.startBackground.Get()) g->SetColor(run_ ? kit::Palette::Red() : kit::Palette::Green());
}

void WorkspaceCode::FollowCurrentState() {
  engine::GameObject* content = view_.content.Get();
  auto* area = view_.background.Get();
  if (!run_ || !content || !area) return;
  const State* lit = nullptr;
  for (const ProgramStep* step : engine::Scene::FindObjectsOfType<ProgramStep>())
    if (step->lit()) lit = step->state();
  if (!lit) return;
  // Slide the content so that the running state comes towards the middle of the workspace.
  const engine::Vector3 centre = area->transform().position();
  const engine::Vector3 at = lit->transform().position();
  const float scale = CodeCanvas::Scale(content);
  const float t = std::min(1.0f, engine::Time::DeltaTime() * kFollowSpeed);
  const engine::Vector3 move{(centre.x - at.x) / scale * t, (centre.y - at.y) / scale * t, 0};
  content->transform().SetLocalPosition(content->transform().localPosition() + move);
}

void WorkspaceCode::Exit() {
  const bool workshop = WorkshopSelector::current.has_value();
  if (workshop) AppSettings::Instance().UnlockNextWorkshop(*WorkshopSelector::current);
  if (workshop && projectChanged) {
    if (auto* window = view_.saveWindow.Get()) {
      window->SetActive(true);
      return;
    }
  }
  SaveAndExit();
}

void WorkspaceCode::CloseSaveWindow() {
  if (auto* window = view_.saveWindow.Get()) window->SetActive(false);
}

void WorkspaceCode::SaveAndExit() {
  if (leaving_) return;
  StopRun();
  bool tiles = false;
  for (const DataHolder* h : engine::Scene::FindObjectsOfType<DataHolder>())
    tiles = tiles || (!h->gameObject()->IsDestroying() && h->gameObject()->GetComponentInParent<StateContainer>() != nullptr);
  const ExitSituation situation{.workshopOpen = false,  // the save window has been answered
                                .tutorialOpen = TutorialSelector::current.has_value(),
                                .challenge = ChallengeSelector::current,
                                .challengeSolved = ChallengeSelector::solved,
                                .projectChanged = projectChanged,
                                .tilesOnScreen = tiles && !WorkshopSelector::current};
  const auto* current = ProjectCode::current.Get<ProjectCodeXml>();
  const ExitPlan plan = PlanExit(situation, current && !current->path.empty());
  if (plan.save) {
    std::optional<std::string> path;
    if (plan.path == ExitPlan::Path::Solution) path = SolutionPath(ChallengeSelector::current);
    if (plan.path == ExitPlan::Path::Current && current) path = current->path;
    StateContainer* workspace = states();
    MotorSetupWindow* wiring = view_.motorSetup.Get();
    const MotorSetup setup = wiring ? wiring->MotorSetup() : MotorSetup{};
    const ProjectCodeXml content = workspace ? ProjectCode::BuildProgram(*workspace, startState(), setup) : ProjectCodeXml{};
    const auto* field = view_.projectName.Get();
    std::string name = field ? field->text() : std::string();
    if (name.empty()) name = current ? current->name : Zukiworks::Localization::Vocabulary::Instance().Item("code.newProgram");
    std::vector<engine::GameObject*> hide;
    for (const auto& r : view_.hideOnPreview) hide.push_back(r.Get());
    std::function<std::vector<std::uint8_t>()> preview;
    if (plan.writePreview) preview = [hide] { return CodePreview::Render(hide); };
    // Nothing is lost when it fails: the program stays on the screen and the child can try again.
    if (!ui::SaveFailedBanner::Attempt(view_.saveFailed.Get(), [&] { return SaveProgram(name, path, content, preview).has_value(); }))
      return;
  }
  JustExit();
}

void WorkspaceCode::JustExit() {
  if (leaving_) return;
  leaving_ = true;
  StopRun();
  if (CodeAnalytics* a = CodeAnalytics::Instance()) a->ProjectExit(ProjectCode::id);
  ProjectCode::id = engine::Guid{};
  handover::hubPage = handover::PageAfterEditor(handover::kCodeProjectsPage, WorkshopSelector::current || TutorialSelector::current);
  handover::codeSection = handover::kStateMachineSection;
  engine::Scene::LoadScreen("vu_doziv");
}

void WorkspaceCode::CloseAllGroups() { ActionGroup::CloseGroups(nullptr); }
