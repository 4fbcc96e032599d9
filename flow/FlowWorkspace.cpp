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
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace flow {

using engine::GameObject;
using engine::Vector2;

namespace {
constexpr float kTriggerRadius = 40;
constexpr float kArrowTapRadius = 40;
constexpr float kMarkerRadius = 30;
constexpr float kEraseStep = 20;  // the eraser's swipe is tested this often along its path
}  // namespace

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
  tool_ = session->toolChanged().Subscribe([this](FlowTool tool) { ShowTool(tool); });
  if (auto* c = view_.container.Get()) drawing_ = std::make_unique<FlowDrawing>(c->gameObject());
  machine_.SetProgramEnded([this] { Stop(); });
  stateReport_ = ZukiInterface::CurrentStateEvent.Subscribe([this](std::uint8_t s) { OnStateReport(s); });
  engine::Time::SetTargetFrameRate(60);
}

void FlowWorkspace::Start() {
  // The tools start off on every visit.
  tools_.Bind({{.tool = static_cast<int>(FlowTool::Connect),
                .parts = {{view_.connectButton, kit::Palette::Green(), kit::Palette::Navy()}},
                .workspace = ConnectColor},
               {.tool = static_cast<int>(FlowTool::Eraser),
                .parts = {{view_.eraserButton, kit::Palette::Red(), kit::Palette::Navy()}},
                .workspace = EraserColor}},
              view_.background, DefaultColor);
  if (FlowSession* session = session_.Get()) session->Choose(FlowTool::None);
  ShowTool(FlowTool::None);
  if (auto* b = view_.background.Get()) b->SetColor(DefaultColor);
  if (const FlowProjectXml* open = handover::flowProject.Get<FlowProjectXml>()) {
    Load(*open);
    path_ = open->path.empty() ? std::nullopt : std::optional<std::string>(open->path);
    name_ = open->name.empty() ? "Project" : open->name;
  } else if (handover::workshop) {
    engine::Log::Info("Flow workshop \"" + *handover::workshop + "\": no flow workshop format exists; nothing is built");
  } else {
    program_->AddState({0, 0}, true);
  }
  if (FlowSession* session = session_.Get()) session->ClearChanged();
  if (auto* s = view_.stopButton.Get()) s->SetActive(false);
  if (auto* p = view_.playButton.Get()) p->SetActive(true);
}

void FlowWorkspace::OnDestroy() {
  // The runtime reads the program's data: it goes first.
  machine_.Stop();
  machine_.Clear();
}

void FlowWorkspace::Load(const FlowProjectXml& xml) {
  machine_.Stop();
  machine_.Clear();
  program_ = std::make_unique<FlowProgram>();
  xml.BuildInto(*program_);
}

void FlowWorkspace::Update() {
  if (run_) machine_.Update();
  program_->Advance(engine::Time::DeltaTime());
  program_->Sync();
  if (highlight_.state >= 0)
    highlight_.fill = litDuration_ > 0 ? 1 - static_cast<float>((engine::Time::FrameTime() - litSince_) / litDuration_) : 1;
  if (drawing_) drawing_->Refresh(*program_, highlight_, Using(FlowTool::Eraser), draggedNode_);
  if (auto* line = connectLine_.Get()) {
    auto* poly = line->GetComponent<PolygonLine>();
    if (poly && connectFrom_ && connectTip_) poly->SetPoints({connectFrom_->position, *connectTip_});
  }
}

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

bool FlowWorkspace::changed() const {
  const FlowSession* session = session_.Get();
  return session && session->changed();
}

void FlowWorkspace::Changed() {
  if (FlowSession* session = session_.Get()) session->MarkChanged();
}

bool FlowWorkspace::Using(FlowTool tool) const {
  const FlowSession* session = session_.Get();
  return session && session->tool() == tool;
}

// The buttons follow every change of the tool; the background only the toggles (a dock category
// that switches a tool off leaves it as it is).
void FlowWorkspace::ShowTool(FlowTool tool) { tools_.Show(static_cast<int>(tool)); }

void FlowWorkspace::ToggleTool(FlowTool tool) {
  FlowSession* session = session_.Get();
  if (!session) return;
  session->Toggle(tool);
  tools_.TintWorkspace(static_cast<int>(session->tool()));
}

void FlowWorkspace::ToggleTransitionCreator() { ToggleTool(FlowTool::Connect); }

void FlowWorkspace::ToggleEraser() { ToggleTool(FlowTool::Eraser); }

void FlowWorkspace::TurnOffTools() {
  if (FlowSession* session = session_.Get()) session->Choose(FlowTool::None);
  tools_.TintWorkspace(0);
}

std::optional<Vector2> FlowWorkspace::ToLocal(Vector2 screen) const {
  const auto* c = view_.container.Get();
  if (!c) return std::nullopt;
  auto p = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*c, screen, nullptr);
  if (!p || !std::isfinite(p->x) || !std::isfinite(p->y)) return std::nullopt;
  return p;
}

Vector2 FlowWorkspace::ToScreen(Vector2 local) const {
  const auto* c = view_.container.Get();
  if (!c) return {};
  return engine::RectTransformUtility::WorldToScreenPoint(nullptr, c->TransformPoint(engine::Vector3(local)));
}

FlowWorkspace::Press FlowWorkspace::HitAt(Vector2 p) const {
  Press hit;
  if (const FlowPointer* marker = program_->pointer(); marker && Vector2::Distance(marker->position, p) < kMarkerRadius)
    return {.marker = true, .grab = p - marker->position};
  for (const auto& a : program_->arrows()) {
    const Vector2 mid = program_->ArrowMiddle(*a);
    const Vector2 along = (program_->ArrowEnd(*a) - program_->ArrowStart(*a)).Normalized(), across{-along.y, along.x};
    const int n = static_cast<int>(a->triggers.size());
    for (int i = 0; i < n; ++i) {
      const Vector2 t = TriggerPosition(i, n, a->orOperator);
      const Vector2 at = mid + along * t.x + across * t.y;
      if (Vector2::Distance(at, p) < kTriggerRadius) return {.arrow = a.get(), .trigger = a->triggers[i].data.get(), .grab = p - at};
    }
  }
  for (auto it = program_->states().rbegin(); it != program_->states().rend(); ++it)
    for (const auto& n : (*it)->actions)
      if (Vector2::Distance(n->position, p) < FlowProgram::kNodeSize / 2)
        return {.node = n.get(), .state = it->get(), .grab = p - n->position};
  if (FlowState* s = program_->StateAt(p)) return {.state = s, .grab = p - s->position};
  for (const auto& a : program_->arrows())
    if (Vector2::Distance(program_->ArrowMiddle(*a), p) < kArrowTapRadius) hit.arrow = a.get();
  return hit;
}

void FlowWorkspace::EraseAt(Vector2 local) {
  const Press hit = HitAt(local);
  if (hit.trigger) program_->RemoveTrigger(hit.arrow, hit.trigger);
  else if (hit.node) program_->RemoveAction(hit.node, true);
  else if (hit.state) program_->RemoveState(hit.state);
  else if (hit.arrow) program_->RemoveArrow(hit.arrow);
  else return;
  Changed();
}

void FlowWorkspace::EraseAlong(Vector2 from, Vector2 to) {
  const float length = Vector2::Distance(from, to);
  const int steps = std::clamp(static_cast<int>(std::ceil(length / kEraseStep)), 1, 1000);
  for (int i = 1; i <= steps; ++i) EraseAt(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
}

void FlowWorkspace::OnPointerDown(engine::PointerEventData& e) {
  workspace::WorkspaceScroller* scroller = view_.scroller.Get();
  if (pressed_) {
    // A second finger: it ends a scroll (the pinch takes over) and edits nothing.
    if (scroller && scroller->dragging()) scroller->OnPointerDown(e);
    return;
  }
  pressed_ = true;
  pointerId_ = e.pointerId;
  scrolling_ = false;
  press_ = {};
  const auto local = ToLocal(e.position);
  if (!local) return;
  if (Using(FlowTool::Eraser)) {
    EraseAt(*local);
    lastErase_ = *local;
    return;
  }
  press_ = HitAt(*local);
  if (press_.Empty() && scroller) {
    scroller->OnPointerDown(e);
    scrolling_ = true;
  }
}

void FlowWorkspace::OnPointerUp(engine::PointerEventData& e) {
  if (auto* scroller = view_.scroller.Get()) scroller->OnPointerUp(e);
  if (e.pointerId == pointerId_) pressed_ = false;
}

void FlowWorkspace::OnPointerClick(engine::PointerEventData& e) {
  if (e.dragging || e.pointerId != pointerId_ || !Using(FlowTool::None) || !view_.openSettings) return;
  if (press_.node) {
    view_.openSettings(press_.node->data, nullptr, e.position);
    Changed();
  } else if (press_.trigger) {
    for (const FlowTrigger& t : press_.arrow->triggers)
      if (t.data.get() == press_.trigger) view_.openSettings(nullptr, t.data, e.position);
    Changed();
  }
}

void FlowWorkspace::OnBeginDrag(engine::PointerEventData& e) {
  if (!Primary(e)) return;
  const auto local = ToLocal(e.position);
  dragging_ = false;
  if (!local || Using(FlowTool::Eraser) || scrolling_) return;
  if (press_.marker) {
    program_->SetPointerDragged(true);
    dragging_ = true;
    Changed();
    return;
  }
  if (Using(FlowTool::Connect)) {
    connectFrom_ = program_->StateAt(*local);
    if (!connectFrom_) return;
    connectTip_ = *local;
    GameObject* line = kit::Node(view_.container.Get()->gameObject(), "Drawing arrow");
    auto* poly = line->AddComponent<PolygonLine>();
    poly->fill = false;
    poly->loop = false;
    poly->thickness = 6;
    poly->SetColor(kit::Palette::Green());
    poly->raycastTarget = false;
    auto* r = dynamic_cast<engine::RectTransform*>(&line->transform());
    r->SetAnchorMin({0.5f, 0.5f});
    r->SetAnchorMax({0.5f, 0.5f});
    r->SetSizeDelta({0, 0});
    connectLine_ = line->ref();
    dragging_ = true;
    return;
  }
  if (press_.trigger) {
    // The trigger leaves its arrow and floats under the finger until it lands on one.
    for (const FlowTrigger& t : press_.arrow->triggers)
      if (t.data.get() == press_.trigger) floatingTrigger_ = t.data;
    program_->RemoveTrigger(press_.arrow, press_.trigger);
    if (FlowDock* dock = view_.dock.Get()) floating_ = dock->MakeFloating(*floatingTrigger_, e.position)->ref();
    dragging_ = true;
    Changed();
    return;
  }
  if (press_.node) {
    program_->SetDragged(press_.node, true);
    draggedNode_ = press_.node->serial;
    if (FlowDock* dock = view_.dock.Get()) dock->ShowTrashBin(true);
    dragging_ = true;
    Changed();
    return;
  }
  if (press_.state) {
    program_->SetDragged(press_.state, true);
    dragging_ = true;
    Changed();
  }
}

void FlowWorkspace::ConnectOver(Vector2 local) {
  connectTip_ = local;
  FlowState* over = program_->StateAt(local);
  if (!over || over == connectFrom_) return;
  // Passing over a state draws the arrow into it (when allowed) and goes on from there: one drag
  // draws a chain.
  if (program_->Connect(connectFrom_, over)) Changed();
  connectFrom_ = over;
}

void FlowWorkspace::OnDrag(engine::PointerEventData& e) {
  workspace::WorkspaceScroller* scroller = view_.scroller.Get();
  if (!Primary(e) || scrolling_) {
    if (scroller) scroller->OnDrag(e);
    return;
  }
  const auto local = ToLocal(e.position);
  if (!local) return;
  if (Using(FlowTool::Eraser)) {
    EraseAlong(lastErase_, *local);
    lastErase_ = *local;
    return;
  }
  if (!dragging_) return;
  if (press_.marker) {
    program_->DragPointer(*local - press_.grab);
    return;
  }
  if (Using(FlowTool::Connect)) {
    if (connectFrom_) ConnectOver(*local);
    return;
  }
  if (floatingTrigger_) {
    if (auto* f = floating_.Get())
      if (auto* c = view_.container.Get())
        f->transform().SetPosition(c->TransformPoint(engine::Vector3(*local)));
    return;
  }
  if (FlowNode* node = press_.node) {
    program_->MoveNode(node, *local - press_.grab);
    // A node alone in its state takes the (then empty) state along.
    if (node->state->ActionsCount() == 1) program_->MoveState(node->state, node->position);
    if (FlowDock* dock = view_.dock.Get()) dock->HoverTrash(OverTrash(e.position));
    return;
  }
  if (FlowState* s = press_.state) program_->MoveState(s, *local - press_.grab);
}

engine::Vector3 FlowWorkspace::DrawingScale() const {
  const auto* c = view_.container.Get();
  return c ? c->lossyScale() : engine::Vector3{1, 1, 1};
}

bool FlowWorkspace::OverTrash(Vector2 screen) const {
  const FlowDock* dock = view_.dock.Get();
  return dock && dock->OverTrash(screen);
}

void FlowWorkspace::EndNodeDrag(FlowNode* node, Vector2 local, Vector2 screen) {
  FlowState* own = node->state;
  program_->SetDragged(node, false);
  draggedNode_ = 0;
  if (OverTrash(screen)) {
    program_->RemoveAction(node, true);
    return;
  }
  FlowState* found = program_->DropCandidate(node->position, node);
  if (found == own) return;  // back among its own state's nodes
  if (found && FlowProgram::Accepts(*found, *node->data)) {
    auto data = program_->RemoveAction(node, true);
    program_->AddAction(found, data, local);
    return;
  }
  if (own->ActionsCount() == 1) return;  // its state travelled with it
  auto data = program_->RemoveAction(node, false);
  program_->AddAction(program_->AddState(local), data, local);
}

void FlowWorkspace::OnEndDrag(engine::PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  const auto local = ToLocal(e.position);
  scrolling_ = false;
  if (FlowDock* dock = view_.dock.Get()) dock->ShowTrashBin(false);
  if (Using(FlowTool::Connect) || connectLine_) {
    if (local && connectFrom_) ConnectOver(*local);
    if (auto* line = connectLine_.Get()) engine::Destroy(line);
    connectLine_ = {};
    connectFrom_ = nullptr;
    connectTip_.reset();
  } else if (floatingTrigger_) {
    if (auto* f = floating_.Get()) engine::Destroy(f);
    floating_ = {};
    DropNewTrigger(std::move(floatingTrigger_), e.position);
    floatingTrigger_.reset();
  } else if (press_.node && dragging_) {
    EndNodeDrag(press_.node, local.value_or(press_.node->position), e.position);
  } else if (press_.state && dragging_) {
    program_->SetDragged(press_.state, false);
  } else if (press_.marker && dragging_) {
    program_->SetPointerDragged(false);
  }
  press_ = {};
  dragging_ = false;
}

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
  if (!found || !FlowProgram::Accepts(*found, *data)) found = program_->AddState(*local);
  program_->AddAction(found, std::move(data), *local);
  Changed();
}

void FlowWorkspace::DropNewTrigger(std::shared_ptr<FlowTriggerData> data, Vector2 screen) {
  const auto local = ToLocal(screen);
  if (!local || !data) return;
  if (FlowArrow* arrow = program_->NearestArrow(*local)) {
    program_->AddTrigger(arrow, std::move(data), *local);
    Changed();
  }
}

std::pair<Vector2, Vector2> FlowWorkspace::Bounds() const {
  Vector2 lo{0, 0}, hi{0, 0};
  bool first = true;
  for (const auto& s : program_->states()) {
    const Vector2 c = s->position + s->body.centre;
    const Vector2 r{s->body.radius + 10, s->body.radius + 10};
    lo = first ? c - r : Vector2{std::min(lo.x, c.x - r.x), std::min(lo.y, c.y - r.y)};
    hi = first ? c + r : Vector2{std::max(hi.x, c.x + r.x), std::max(hi.y, c.y + r.y)};
    first = false;
  }
  return {lo, hi};
}

void FlowWorkspace::FrameDrawing(Vector2 lo, Vector2 hi) {
  engine::RectTransform* c = view_.container.Get();
  auto* view = c ? dynamic_cast<engine::RectTransform*>(c->parent()) : nullptr;
  auto* area = gameObject()->rectTransform<engine::RectTransform>();
  if (!view || !area) return;
  view->SetLocalScale({1, 1, 1});
  const engine::Vector3 a = c->TransformPoint(engine::Vector3(lo)), b = c->TransformPoint(engine::Vector3(hi));
  const engine::Rect box = area->rect();
  const engine::Vector3 s = area->lossyScale();
  const float w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
  const float fit = std::min({1.0f, w > 0 ? box.width * s.x / w : 1.0f, h > 0 ? box.height * s.y / h : 1.0f});
  view->SetLocalScale({fit, fit, fit});
  const engine::Vector3 middle = c->TransformPoint(engine::Vector3((lo + hi) * 0.5f));
  const engine::Vector3 centre = area->TransformPoint(engine::Vector3(box.center()));
  view->SetPosition(view->position() + engine::Vector3{centre.x - middle.x, centre.y - middle.y, 0});
}

void FlowWorkspace::WritePreview(const std::string& projectPath) {
  std::vector<GameObject*> hidden;
  for (auto& r : view_.hideOnPreview)
    if (GameObject* o = r.Get(); o && o->activeSelf()) {
      o->SetActive(false);
      hidden.push_back(o);
    }
  // The whole program is framed for the picture, whatever the child's zoom and scroll; the view
  // goes back afterwards.
  const auto [lo, hi] = Bounds();
  engine::RectTransform* view = view_.container ? dynamic_cast<engine::RectTransform*>(view_.container.Get()->parent()) : nullptr;
  const engine::Vector3 keptPosition = view ? view->localPosition() : engine::Vector3{};
  const engine::Vector3 keptScale = view ? view->localScale() : engine::Vector3{1, 1, 1};
  auto restore = [&] {
    if (!view) return;
    view->SetLocalScale(keptScale);
    view->SetLocalPosition(keptPosition);
  };
  FrameDrawing(lo, hi);
  auto screen = engine::Offscreen::RenderScreen(DefaultColor);
  for (GameObject* o : hidden) o->SetActive(true);
  const std::string path = FlowProjectXml::Format().PreviewPath(projectPath);
  if (!screen || screen->empty()) {
    engine::Log::Warning("Flow preview " + path + " not written: the screen cannot be drawn offscreen");
    restore();
    return;
  }
  // The bounds of the states, with a margin, cut from the screen (at least 256 units square).
  const Vector2 centre = (lo + hi) * 0.5f;
  const float half = std::max({(hi.x - lo.x) / 2, (hi.y - lo.y) / 2, 128.0f});
  const Vector2 a = ToScreen(centre - Vector2{half, half}), b = ToScreen(centre + Vector2{half, half});
  restore();
  const int x0 = std::clamp(static_cast<int>(std::floor(std::min(a.x, b.x))), 0, screen->width);
  const int y0 = std::clamp(static_cast<int>(std::floor(std::min(a.y, b.y))), 0, screen->height);
  const int x1 = std::clamp(static_cast<int>(std::ceil(std::max(a.x, b.x))), x0, screen->width);
  const int y1 = std::clamp(static_cast<int>(std::ceil(std::max(a.y, b.y))), y0, screen->height);
  engine::Bitmap cut(x1 - x0, y1 - y0);
  for (int y = 0; y < cut.height; ++y)
    for (int x = 0; x < cut.width; ++x) cut.Set(x, cut.height - 1 - y, screen->AtScreen(x0 + x, y0 + y));
  if (cut.empty() || !engine::Storage::WriteFileAtomic(path, engine::ImageCodec::EncodeJpeg(cut)))
    engine::Log::Warning("Flow preview " + path + " not written");
}

bool FlowWorkspace::Save() {
  auto saved = OrreryProject::Save(*program_, name_, path_);
  if (!saved) return false;
  path_ = saved->path;
  WritePreview(saved->path);
  handover::flowProject.Set(*saved);
  if (FlowSession* session = session_.Get()) session->ClearChanged();
  return true;
}

void FlowWorkspace::Exit() {
  Stop();
  // An opened program is saved over its file; a new one only once the child did something.
  if (path_ || changed()) Save();
  handover::hubPage = handover::PageAfterEditor(handover::kFlowProjectsPage, handover::workshop.has_value());
  engine::Scene::LoadScreen("vu_doziv");
}

}  // namespace flow
