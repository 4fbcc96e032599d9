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
#include "projects/AnalyticsSink.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/CodeExit.h"
#include "statemachine/editor/CodeLooks.h"
#include "statemachine/editor/CodePreview.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/ProgramLoader.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/DataHolder.h"
#include "statemachine/elements/Trigger.h"
#include "ui/UiMotion.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Text.h"
#include "ui/localization/Vocabulary.h"
#include "ui/notifications/SaveFailedBanner.h"
#include "ui/workspace/IntoView.h"
#include "ui/kit/Theme.h"

// Start builds the tool bar and fills in the project name from these parts, so they have to be
// bound before it runs. A part may be missing, and the steps that need it are then skipped.
void WorkspaceCode::Bind(WorkspaceCodeView view) { view_ = std::move(view); }

StateContainer* WorkspaceCode::states() const { return GetComponent<StateContainer>(); }

namespace {
// A tool's looks: its button's background turns navy and its icons white while it is on.
editor::ToolLook Look(CodeSession::Tool tool, const engine::Ref<engine::Graphic>& background,
                      const std::vector<engine::Ref<engine::Graphic>>& icons, engine::Color workspace) {
  // The tool bar knows tools only as ints, so this cast has to match the one ToggleTool and
  // ShowTool make when they name a tool to it.
  editor::ToolLook look{.tool = static_cast<int>(tool), .workspace = workspace};
  look.parts.push_back({background, kit::Palette::Navy()});
  for (const auto& icon : icons) look.parts.push_back({icon, kit::Palette::OnColour()});
  return look;
}
}  // namespace

void WorkspaceCode::Start() {
  CodeSession* session = session_.Get();
  // This clear comes before any loading. A program handed over is loaded later and LoadProject
  // marks it changed again; within Start only the workshop branch clears the flag a second time.
  if (session) session->ClearChanged();
  tools_.Bind({Look(CodeSession::Tool::Connect, view_.connectBackground, view_.connectIcons, CodeLooks::ConnectColor()),
               Look(CodeSession::Tool::Loop, view_.loopBackground, view_.loopIcons, CodeLooks::LoopColor()),
               Look(CodeSession::Tool::Eraser, view_.eraserBackground, view_.eraserIcons, CodeLooks::EraserColor())},
              view_.background, CodeLooks::DefaultColor());
  // The default name goes in before the loads below, because LoadProject replaces it with the
  // program's own name.
  if (auto* field = view_.projectName.Get())
    field->SetTextWithoutNotify(Zukiworks::Localization::Vocabulary::Instance().Item("code.newProgram"));
  if (const auto* xml = handover::codeProject.Get<ProjectCodeXml>()) LoadProject(*xml, Centre::Room);
  if (auto* restore = view_.restoreButton.Get()) restore->SetActive(handover::workshop.has_value());
  if (handover::workshop) {
    LoadXML(*handover::workshop);
    if (session) session->ClearChanged();  // the workshop's own program, unchanged until the child edits it
  }
  if (auto* window = view_.saveWindow.Get()) window->SetActive(false);
  if (auto* banner = view_.saveFailed.Get()) banner->SetActive(false);
  if (session) session->Choose(CodeSession::Tool::None);
  // Set by hand so that the ShowTool call below sees no switch from a tool to None: it sets the
  // buttons' looks and leaves the workspace's tint alone.
  shownTool_ = CodeSession::Tool::None;
  ShowTool(CodeSession::Tool::None);
  // Tiles loaded above only mark the button stale for the next Update; this call settles it at
  // once.
  RefreshStartButton();
}

// Adds the program to whatever the workspace already holds, then moves the content rather than the
// states, so their positions relative to each other are kept. The changed flag and the name are
// set before the container is looked up, so they change even when there is none. Callers that load
// an untouched program clear the flag afterwards.
void WorkspaceCode::LoadProject(const ProjectCodeXml& xml, Centre centre) {
  if (CodeSession* session = kit::Ref(session_, "WorkspaceCode.session")) session->MarkChanged();
  if (auto* field = view_.projectName.Get()) field->SetTextWithoutNotify(xml.name);
  StateContainer* workspace = states();
  if (!workspace) return;
  MotorSetupWindow* wiring = view_.motorSetup.Get();
  // The loader works with the window's own wiring, or null without a window, so the window is
  // refreshed once loading is over.
  const LoadedProgram loaded = ProgramLoader::Load(xml, *workspace, wiring ? &wiring->MotorSetup() : nullptr);
  if (wiring) wiring->Refresh();
  // A program that yields no start state leaves the start marker where it was.
  if (State* start = loaded.start.Get()) SetStartState(start);
  // Centre the program: the middle of its states' box comes to the workspace's middle or the room's.
  const auto top = workspace->states();
  if (top.empty()) return;
  // The box spans the states' positions, not their outlines. With a single state lo and hi are
  // equal, and that state's position is what gets centred.
  engine::Vector3 lo = top.front()->transform().localPosition(), hi = lo;
  for (const State* s : top) {
    const engine::Vector3 p = s->transform().localPosition();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
  }
  engine::GameObject* content = view_.content.Get();
  if (!content) return;
  const engine::Vector3 scale = content->transform().localScale();
  const engine::Vector3 room = centre == Centre::Room ? RoomMiddle() : engine::Vector3{};
  // The box's middle is scaled before it is subtracted, because the content's position is in its
  // parent's units. States at x -100 and 300 have their middle at 100; with scale 0.5 and room.x
  // 40 the content goes to 40 - 50 = -10, which puts that middle at -10 + 50 = 40.
  content->transform().SetLocalPosition({room.x - (lo.x + hi.x) / 2 * scale.x, room.y - (lo.y + hi.y) / 2 * scale.y, 0});
}

// Finds the middle of the area to the right of the dock's category strip, in the local space of
// the content's parent, where LoadProject places the content. Without a rectangular parent, a dock
// or a child named "Categories" it returns zero, so the program is centred on the parent's origin.
engine::Vector3 WorkspaceCode::RoomMiddle() const {
  const engine::GameObject* content = view_.content.Get();
  const engine::Transform* area = content ? content->transform().parent() : nullptr;
  const auto* rect = area ? dynamic_cast<const engine::RectTransform*>(area) : nullptr;
  const Dock* dock = view_.dock.Get();
  const engine::GameObject* strip = dock ? dock->gameObject()->Find("Categories") : nullptr;
  const auto* stripRect = strip ? strip->rectTransform<engine::RectTransform>() : nullptr;
  if (!rect || !stripRect) return {};
  const auto a = rect->GetWorldCorners(), s = stripRect->GetWorldCorners();
  // The strip's right edge is the room's left edge, held inside the area. With an area from 0 to
  // 1000, a strip ending at 200 gives a middle of 600, and one ending at -50 is clamped to 0 and
  // gives 500.
  const float left = std::clamp(std::max(s[0].x, s[2].x), std::min(a[0].x, a[2].x), std::max(a[0].x, a[2].x));
  const engine::Vector3 middle{(left + std::max(a[0].x, a[2].x)) / 2, (a[0].y + a[2].y) / 2, 0};
  const engine::Vector3 local = area->InverseTransformPoint(middle);
  return {local.x, local.y, 0};
}

bool WorkspaceCode::LoadXML(const std::string& name) {
  auto xml = ProjectCode::LoadBuiltIn(name);
  if (!xml) return false;  // logged by the store; whatever is on the screen stays
  LoadProject(*xml, Centre::Room);
  return true;
}

void WorkspaceCode::RestoreWorkshop() {
  if (!handover::workshop) return;
  // The run ends while the states it works on still exist.
  StopRun();
  // Loop members too: a loop that goes lets its members out.
  if (StateContainer* workspace = states())
    for (State* s : workspace->container()->GetComponentsInChildren<State>()) engine::Destroy(s->gameObject());
  // The old tiles go at the end of this frame; the program comes back in the next one, so the
  // fresh states get the ids the old ones free.
  engine::Ref<WorkspaceCode> self = ref<WorkspaceCode>();
  engine::TweenDef def;
  def.duration = 0;
  // The callback holds a reference instead of this, and tests it and the workshop again, because
  // the screen may have closed before it runs.
  def.onComplete = [self] {
    if (WorkspaceCode* w = self.Get(); w && handover::workshop) {
      w->LoadXML(*handover::workshop);
      if (CodeSession* session = w->session()) session->ClearChanged();
    }
  };
  engine::Tweens::Value(def, 0.0f, 1.0f);
}

void WorkspaceCode::ToggleTool(CodeSession::Tool tool) {
  CodeSession* session = session_.Get();
  if (!session) return;
  session->Toggle(tool);
  // Toggle may have switched the tool on or off, so the session is asked which it was. The
  // workspace's tint for a tool that comes on is set only here; ShowTool handles just the tint's
  // removal.
  const bool on = session->tool() == tool;
  if (Dock* dock = view_.dock.Get()) dock->HightlightCategory(-1);
  tools_.TintWorkspace(static_cast<int>(on ? tool : CodeSession::Tool::None));
}

void WorkspaceCode::ToggleConnectMode() { ToggleTool(CodeSession::Tool::Connect); }
void WorkspaceCode::ToggleLoopMode() { ToggleTool(CodeSession::Tool::Loop); }
void WorkspaceCode::ToggleEraserTool() { ToggleTool(CodeSession::Tool::Eraser); }

void WorkspaceCode::TurnOffTools() {
  const CodeSession* session = session_.Get();
  // Toggling the tool that is on switches it off, and going through ToggleTool updates the dock
  // and the tint as well.
  if (session && session->tool() != CodeSession::Tool::None) ToggleTool(session->tool());
}

void WorkspaceCode::ShowTool(CodeSession::Tool tool) {
  using Tool = CodeSession::Tool;
  tools_.Show(static_cast<int>(tool));
  // A change from one tool straight to another does not pass here, so the tint is not reset in
  // between.
  if (shownTool_ != Tool::None && tool == Tool::None) tools_.TintWorkspace(0);
  shownTool_ = tool;
}

void WorkspaceCode::RefreshStartLook() {
  // Update calls this in every frame, so label and colour follow the run however it started or
  // stopped.
  if (auto* label = view_.startLabel.Get()) kit::SetText(label, kit::Text::Key(Running() ? "code.stop" : "code.start"));
  if (auto* g = view_.startBackground.Get()) g->SetColor(Running() ? kit::Palette::Red() : kit::Palette::Green());
}

void WorkspaceCode::FollowCurrentState() {
  engine::GameObject* content = view_.content.Get();
  auto* area = view_.background.Get();
  if (!Running() || !content || !area) return;
  const State* lit = nullptr;
  // The loop does not break: if several steps are lit, the last one in the live list is followed.
  // With none lit the workspace stays put.
  if (CodeSession* session = kit::Ref(session_, "WorkspaceCode.session"))
    for (const ProgramStep* step : session->steps().Live())
      if (step->lit()) lit = step->state();
  const auto* box = lit ? lit->gameObject()->rectTransform<engine::RectTransform>() : nullptr;
  const auto* view = area->gameObject()->rectTransform<engine::RectTransform>();
  if (!box || !view) return;
  // Slide only as far as it takes to bring the running state whole into the workspace (a margin
  // inside its edges): a program that fits stays where the child put it, and a larger one keeps
  // as much of the rest in view as it can.
  const auto s = box->GetWorldCorners(), v = view->GetWorldCorners();
  // The margin is 6% of the shorter side: a view of 1000 by 600 is inset by 36 on each edge.
  const float margin = 0.06f * std::min(v[2].x - v[0].x, v[2].y - v[0].y);
  const engine::Rect shown = engine::Rect::MinMax(s[0].x, s[0].y, s[2].x, s[2].y);
  const engine::Rect room = engine::Rect::MinMax(v[0].x + margin, v[0].y + margin, v[2].x - margin, v[2].y - margin);
  workspace::SlideToward(content->transform(), workspace::IntoView(shown, room), kFollowSpeed);
}

void WorkspaceCode::RememberView() {
  if (engine::GameObject* content = view_.content.Get()) viewBeforeRun_ = content->transform().localPosition();
}

void WorkspaceCode::GiveViewBack() {
  engine::GameObject* content = view_.content.Get();
  // An empty value means no run has started since the last slide back. Resetting it below keeps a
  // later stop from pulling the workspace to an outdated place.
  if (!content || !viewBeforeRun_) return;
  engine::Tweens::MoveLocal(content, *viewBeforeRun_, UiMotion::Def(0.4, engine::Ease::QuadInOut, nullptr));
  viewBeforeRun_.reset();
}

void WorkspaceCode::Exit() {
  const bool workshop = handover::workshop.has_value();
  // The next workshop is unlocked before the save question, so it stays unlocked even if the child
  // closes the window and goes on editing.
  if (workshop) AppSettings::Instance().UnlockNextWorkshop(*handover::workshop);
  if (workshop && session_.Get() && session_.Get()->changed()) {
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

void WorkspaceCode::SaveAndExit() { SaveAndLeave(false); }

void WorkspaceCode::SaveSolutionAndExit() { SaveAndLeave(true); }

// Gathers the situation, lets PlanExit decide whether and where to save, and leaves through
// JustExit. leaving_ is set only there, so a failed save can be tried again, while a call after
// leaving has begun does nothing.
void WorkspaceCode::SaveAndLeave(bool challengeSolved) {
  if (leaving_) return;
  // Stopping comes first because RunStopped resets the program pointer, and startState() below
  // reads that pointer for the saved program.
  StopRun();
  bool tiles = false;
  // Destroyed tiles stay among the children until the frame ends, so those on their way out are
  // not counted.
  if (const StateContainer* workspace = states())
    for (const DataHolder* h : workspace->container()->GetComponentsInChildren<DataHolder>())
      tiles = tiles || !h->gameObject()->IsDestroying();
  const ExitSituation situation{.workshopOpen = false,  // the save window has been answered
                                .tutorialOpen = handover::tutorial.has_value(),
                                .challenge = handover::challenge,
                                .challengeSolved = challengeSolved,
                                .projectChanged = session_.Get() && session_.Get()->changed(),
                                .tilesOnScreen = tiles && !handover::workshop};
  const auto* current = handover::codeProject.Get<ProjectCodeXml>();
  const ExitPlan plan = PlanExit(situation, current && !current->path.empty());
  if (plan.save) {
    // Stays empty unless the plan names the solution's or the current program's path; SaveProgram
    // then gets no path.
    std::optional<std::string> path;
    if (plan.path == ExitPlan::Path::Solution) path = SolutionPath(handover::challenge);
    if (plan.path == ExitPlan::Path::Current && current) path = current->path;
    StateContainer* workspace = states();
    MotorSetupWindow* wiring = view_.motorSetup.Get();
    const MotorSetup setup = wiring ? wiring->MotorSetup() : MotorSetup{};
    const ProjectCodeXml content = workspace ? ProjectCode::BuildProgram(*workspace, startState(), setup) : ProjectCodeXml{};
    const auto* field = view_.projectName.Get();
    std::string name = field ? field->text() : std::string();
    // An emptied name field falls back to the handed-over program's name, and without such a
    // program to the default one.
    if (name.empty()) name = current ? current->name : Zukiworks::Localization::Vocabulary::Instance().Item("code.newProgram");
    std::vector<engine::GameObject*> hide;
    for (const auto& r : view_.hideOnPreview) hide.push_back(r.Get());
    std::function<std::vector<std::uint8_t>()> preview;
    // Only a function is passed on, so nothing is rendered here; without a preview in the plan it
    // stays empty.
    if (plan.writePreview) preview = [hide, session = session_] { return CodePreview::Render(session.Get(), hide); };
    // Nothing is lost when it fails: the program stays on the screen and the child can try again.
    if (!ui::SaveFailedBanner::Attempt(view_.saveFailed.Get(), [&] { return SaveProgram(name, path, content, preview).has_value(); }))
      return;
  }
  JustExit();
}

void WorkspaceCode::JustExit() {
  if (leaving_) return;
  leaving_ = true;
  // The run has to stop before the project id is cleared below, because RunStopped reports the
  // stop under that id.
  StopRun();
  if (auto* a = Zukiworks::Orrery::AnalyticsSink::Instance()) a->ProjectExit(Zukiworks::Orrery::Project::id);
  Zukiworks::Orrery::Project::id = engine::Guid{};
  handover::hubPage = handover::PageAfterEditor(handover::kCodeProjectsPage, handover::workshop || handover::tutorial);
  handover::codeSection = handover::kStateMachineSection;
  engine::Scene::LoadScreen("vu_doziv");
}

void WorkspaceCode::CloseAllGroups() { ActionGroup::CloseGroups(this, nullptr); }
