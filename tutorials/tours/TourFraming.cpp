#include "tutorials/tours/TourFraming.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/FrameDemand.h"
#include "engine/core/Time.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInfo.h"
#include "statemachine/editor/ActionTile.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/SettingsCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/WorkspacePan.h"
#include "ui/popups/Popup.h"
#include "ui/workspace/IntoView.h"
#include "ui/workspace/WorkspaceScaler.h"
#include "tutorials/tours/Scenario.h"
#include "tutorials/tours/TourBands.h"

using engine::GameObject;

namespace {

const engine::RectTransform* RectOf(const char* name) {
  GameObject* g = engine::Scene::Find(name);
  return g && g->activeInHierarchy() ? dynamic_cast<const engine::RectTransform*>(&g->transform()) : nullptr;
}

// World bounds of an object's rectangle (turned ones included).
std::optional<engine::Rect> BoundsOf(const GameObject* g) {
  auto* rect = g ? dynamic_cast<const engine::RectTransform*>(&g->transform()) : nullptr;
  if (!rect) return std::nullopt;
  const auto c = rect->GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return engine::Rect::MinMax(x0, y0, x1, y1);
}

// `box` grown to hold `b` (or `b` itself when it holds nothing yet).
void Grow(std::optional<engine::Rect>& box, const engine::Rect& b) {
  box = box ? engine::Rect::MinMax(std::min(box->xMin(), b.xMin()), std::min(box->yMin(), b.yMin()), std::max(box->xMax(), b.xMax()),
                                   std::max(box->yMax(), b.yMax()))
            : b;
}

// What a state shows: its box grown by what it draws of its own beyond it (the start marker's flag
// on its rim, a loop's count badge), so that a framed state shows whole. Invisible hit areas (the
// tools' surfaces) do not count.
std::optional<engine::Rect> StateBounds(const GameObject* state) {
  std::optional<engine::Rect> box = BoundsOf(state);
  if (!box) return box;
  for (const engine::Graphic* g : state->GetComponentsInChildren<engine::Graphic>())
    // A tile in it (or carried out of it) and its shadow come and go with the child's drags.
    if (g->isActiveAndEnabled() && g->color().a > 0 && !g->gameObject()->GetComponentInParent<ActionTile>())
      if (const auto b = BoundsOf(g->gameObject())) Grow(box, *b);
  return box;
}

// A target's bounds: a state's with what it draws beyond its box.
std::optional<engine::Rect> TargetBounds(const GameObject* g) { return g && g->GetComponent<State>() ? StateBounds(g) : BoundsOf(g); }

// Stops the glides a new one replaces: the program's position (the framing's own, the editor's
// glide back after a run, which moves it locally) and, with `zoom`, its size. Nothing else on the
// program is touched: a zoom a lesson set gliding runs on while the framing waits for it.
void StopGlides(GameObject& content, bool zoom) {
  engine::Tweens::Cancel(engine::TweenKey(&content, engine::TweenProperty::Position));
  engine::Tweens::Cancel(engine::TweenKey(&content, engine::TweenProperty::LocalPosition));
  if (zoom) engine::Tweens::Cancel(engine::TweenKey(&content, engine::TweenProperty::LocalScale));
}

// A tile's settings panel open over the program (closing included), which has slid the program to
// show itself and glides it back as it closes; none when there is none.
const SettingsCode* OpenPanel() {
  const SettingsCode* panel = engine::Scene::FindObjectOfType<SettingsCode>();
  return panel && !panel->IsDestroying() ? panel : nullptr;
}

bool ZoomGliding(const GameObject& content) { return engine::Tweens::IsTweening(engine::TweenKey(&content, engine::TweenProperty::LocalScale)); }

// The zoom of `content` at which `box` (world units) fits `room`, no further out than the workspace
// zooms.
float FitZoom(const GameObject& content, const engine::Rect& box, const engine::Rect& room) {
  const float scale = content.transform().localScale().x;
  const float fit = std::min(room.width / box.width, room.height / box.height);
  return std::max(scale * std::min(fit, 1.0f), workspace::WorkspaceScaler::MaxScale);
}

// Glides `content` so that `box` (world units) comes to the middle of `room`, zoomed out as far as
// it takes to fit (no further than the workspace zooms), or to `zoom`. Still taller than the room,
// it keeps its top in it: a row cut under the top bar looks broken, one cut at the foot goes on.
void ZoomInto(GameObject& content, const engine::Rect& box, const engine::Rect& room, std::optional<float> zoom = std::nullopt) {
  const float scale = content.transform().localScale().x;
  const float to = zoom ? *zoom : FitZoom(content, box, room);
  const float f = scale > 0 ? to / scale : 1;
  const engine::Vector3 from = content.transform().position();
  const engine::Vector3 middle{box.center().x, box.center().y, from.z};
  engine::Vector3 goal{room.center().x, room.center().y, from.z};
  if (box.height * f > room.height) goal.y = room.yMax() - (box.yMax() - box.center().y) * f;
  const engine::Vector3 at = goal - (middle - from) * f;
  StopGlides(content, true);
  engine::Tweens::Scale(&content, {to, to, 1}, {.duration = TourFraming::kGlideSeconds, .ease = engine::Ease::QuadInOut});
  engine::Tweens::Move(&content, at, {.duration = TourFraming::kGlideSeconds, .ease = engine::Ease::QuadInOut});
}

bool InDock(const GameObject* g) {
  for (const GameObject* o = g; o; o = o->parent())
    if (o->name() == "DockArea") return true;
  return false;
}

// The dock category whose drawer holds `g` (its group "Group <n>"); none outside the drawer.
std::optional<int> DrawerOf(const GameObject* g, const Dock& dock) {
  const auto& groups = dock.view().groups;
  for (const GameObject* o = g; o; o = o->parent())
    for (std::size_t i = 0; i < groups.size(); ++i)
      if (const auto* group = groups[i].Get(); group && group->gameObject() == o) return static_cast<int>(i);
  return std::nullopt;
}

// What the running step points at: the places of its hands' gestures and what it pulses.
std::vector<GameObject*> Targets(const Scenario& tour) {
  std::vector<GameObject*> out;
  for (const auto& a : tour.animators)
    for (const auto& segment : a.cycle())
      if (GameObject* t = segment.target.Get(); t && t->activeInHierarchy()) out.push_back(t);
  for (const auto& p : tour.pulse())
    if (GameObject* g = p.Get(); g && g->activeInHierarchy()) out.push_back(g);
  return out;
}

// The free band beside `cover` within `view` (world units) that holds `box` largest, a margin off
// each edge, and the scale that takes (1 or more: it fits as it is); with `aboveOnly` the band
// above the cover. None when no band is left.
struct FreeBand {
  engine::Rect rect;
  float fit = 0;
};
std::optional<FreeBand> BandBeside(const engine::Rect& view, const engine::Rect& cover, const engine::Rect& box, bool aboveOnly) {
  const float margin = std::min(view.width, view.height) * 0.04f;
  const engine::Rect below = engine::Rect::MinMax(view.xMin() + margin, view.yMin() + margin, view.xMax() - margin, cover.yMin() - margin);
  const engine::Rect above = engine::Rect::MinMax(view.xMin() + margin, cover.yMax() + margin, view.xMax() - margin, view.yMax() - margin);
  const engine::Rect left = engine::Rect::MinMax(view.xMin() + margin, view.yMin() + margin, cover.xMin() - margin, view.yMax() - margin);
  const engine::Rect right = engine::Rect::MinMax(cover.xMax() + margin, view.yMin() + margin, view.xMax() - margin, view.yMax() - margin);
  const std::vector<engine::Rect> bands = aboveOnly ? std::vector<engine::Rect>{above} : std::vector<engine::Rect>{below, above, left, right};
  std::optional<FreeBand> best;
  for (const engine::Rect& b : bands) {
    if (b.width <= 0 || b.height <= 0 || box.width <= 0 || box.height <= 0) continue;
    const float fit = std::min(b.width / box.width, b.height / box.height);
    if (!best || fit > best->fit) best = FreeBand{b, fit};
  }
  return best;
}

// The program's states and arrows, world units; none when it is empty.
std::optional<engine::Rect> ProgramBounds(const GameObject& content) {
  std::optional<engine::Rect> box;
  for (const State* s : content.GetComponentsInChildren<State>())
    if (const auto b = StateBounds(s->gameObject()); b && !s->gameObject()->IsDestroying()) Grow(box, *b);
  for (const Transition* t : content.GetComponentsInChildren<Transition>())
    if (const auto b = BoundsOf(t->gameObject()); b && !t->gameObject()->IsDestroying()) Grow(box, *b);
  return box;
}

}  // namespace

std::optional<float> TourFraming::FootTop() {
  std::optional<float> top;
  auto raise = [&top](const GameObject* g) {
    if (const auto b = BoundsOf(g)) top = top ? std::max(*top, b->yMax()) : b->yMax();
  };
  for (const char* name : {kTourLineName, kTourProgressName, "Trash"}) {
    if (!RectOf(name)) continue;
    GameObject* band = engine::Scene::Find(name);
    raise(band);
    // The bar's badge stands out above it once the chapter is full.
    for (int i = 0; i < band->childCount(); ++i)
      if (GameObject* c = band->child(i); c->activeInHierarchy()) raise(c);
  }
  return top;
}

std::optional<engine::Rect> TourFraming::VisibleWorkspace(bool drawerOpen) {
  const auto workspace = BoundsOf(engine::Scene::Find("Workspace"));
  if (!workspace) return std::nullopt;
  float left = workspace->xMin(), bottom = workspace->yMin();
  const Dock* dock = engine::Scene::FindObjectOfType<Dock>();
  const bool open = drawerOpen || (dock && dock->SelectedCategory() >= 0);
  if (const auto strip = BoundsOf(engine::Scene::Find(open ? "DockClip" : "Categories"))) left = std::max(left, strip->xMax());
  if (const auto foot = FootTop()) bottom = std::max(bottom, *foot);
  if (workspace->xMax() <= left || workspace->yMax() <= bottom) return std::nullopt;
  return engine::Rect::MinMax(left, bottom, workspace->xMax(), workspace->yMax());
}

void TourFraming::SetSubject(const std::vector<GameObject*>& objects, bool fromDrawer) {
  const Scenario* tour = tour_.Get();
  subjectFromDrawer_ = fromDrawer;
  subject_.clear();
  for (GameObject* g : objects)
    if (g) subject_.emplace_back(g);
  subjectStep_ = tour ? tour->current() : -1;
}

void TourFraming::SetCover(GameObject* cover) {
  const Scenario* tour = tour_.Get();
  cover_ = cover ? cover->ref() : engine::Ref<GameObject>();
  coverStep_ = tour ? tour->current() : -1;
}

const GameObject* TourFraming::Cover() const {
  const Scenario* tour = tour_.Get();
  const GameObject* g = cover_.Get();
  if (!tour || !tour->launched() || tour->current() != coverStep_ || !g || !g->activeInHierarchy() || g->IsDestroying()) return nullptr;
  return g;
}

std::vector<GameObject*> TourFraming::Subject() const {
  std::vector<GameObject*> out;
  const Scenario* tour = tour_.Get();
  if (!tour || !tour->launched() || tour->current() != subjectStep_) return out;
  for (const auto& r : subject_)
    if (GameObject* g = r.Get(); g && g->activeInHierarchy() && !g->IsDestroying()) out.push_back(g);
  return out;
}

void TourFraming::Update() {
  Scenario* tour = tour_.Get();
  if (!tour) return;
  if (restartHandsAt_ >= 0 && engine::Time::FrameTime() >= restartHandsAt_) {
    restartHandsAt_ = -1;
    tour->RestartHands();
  }
  if (restartHandsAt_ >= 0) engine::FrameDemand::ByFrameTime(restartHandsAt_);
  if (secondLookAt_ >= 0) engine::FrameDemand::ByFrameTime(secondLookAt_);
  if (afterZoom_) engine::FrameDemand::Next();
  const bool launched = tour->launched();
  if (const Dock* dock = engine::Scene::FindObjectOfType<Dock>(); dock && dock->SelectedCategory() != category_) {
    category_ = dock->SelectedCategory();
    if (category_ >= 0) drawerOpenedAt_ = engine::Time::FrameTime();
  }
  if (launched && !home_)
    if (GameObject* content = CodeSession::ContentOf(gameObject())) home_ = content->transform().position();
  if (launched && (!launched_ || tour->current() != step_)) {
    step_ = tour->current();
    afterZoom_ = false;
    afterPanel_ = false;
    secondLookAt_ = engine::Time::FrameTime() + kSecondLookSeconds;
    Frame();
  } else if (launched && secondLookAt_ >= 0 && engine::Time::FrameTime() >= secondLookAt_) {
    // The step's own start may have set something gliding (a new state onto its placeholder).
    secondLookAt_ = -1;
    Frame();
  } else if (launched && afterZoom_) {
    GameObject* content = CodeSession::ContentOf(gameObject());
    if (!content || !ZoomGliding(*content)) {
      // The zoom has ended: the hands begin again where it left things, unless the framing
      // glides them on.
      afterZoom_ = false;
      if (restartHandsAt_ < 0) restartHandsAt_ = engine::Time::FrameTime();
      Frame();
    }
  } else if (launched && afterPanel_) {
    const SettingsCode* panel = OpenPanel();
    GameObject* content = CodeSession::ContentOf(gameObject());
    const bool returning = content && engine::Tweens::IsTweening(engine::TweenKey(content, engine::TweenProperty::LocalPosition));
    if (!panel && !returning) {
      // The panel has closed and put the program back: the step is framed from there.
      afterPanel_ = false;
      Frame();
    } else if (const Popup* popup = panel ? panel->gameObject()->GetComponentInParent<Popup>() : nullptr; returning || (popup && popup->closing())) {
      engine::FrameDemand::Next();  // the frame after the panel has gone
    }
  }
  launched_ = launched;
}

void TourFraming::GlideClearOf(const GameObject& cover, float gap, Band band) {
  GameObject* content = CodeSession::ContentOf(&cover);
  const auto view = VisibleWorkspace();
  const auto bounds = BoundsOf(&cover);
  if (!content || !view || !bounds) return;
  const auto notice = engine::Rect::MinMax(bounds->xMin() - gap, bounds->yMin() - gap, bounds->xMax() + gap, bounds->yMax() + gap);
  const auto box = ProgramBounds(*content);
  if (!box || (band == Band::Largest && !box->Overlaps(notice))) return;
  // The free bands beside the cover; the one that holds the program largest takes it.
  const auto best = BandBeside(*view, notice, *box, band == Band::Above);
  if (!best) return;
  if (best->fit < 1 && band == Band::Above) {
    // Too low a band even at the farthest zoom: the program keeps its top in sight and reaches
    // down towards the cover, rather than up under the top bar.
    const float scale = content->transform().localScale().x;
    const float reach = scale > 0 ? std::max(best->fit, workspace::WorkspaceScaler::MaxScale / scale) : 1;
    if (const float height = box->height * std::min(reach, 1.0f); height > best->rect.height)
      return ZoomInto(*content, *box, engine::Rect::MinMax(best->rect.xMin(), best->rect.yMax() - height, best->rect.xMax(), best->rect.yMax()));
  }
  if (best->fit < 1) return ZoomInto(*content, *box, best->rect);
  const engine::Vector2 move = workspace::IntoView(*box, best->rect);
  engine::Tweens::Move(content, content->transform().position() + engine::Vector3{move.x, move.y, 0},
                       {.duration = kGlideSeconds, .ease = engine::Ease::QuadInOut});
}

void TourFraming::GlideToMiddle(float scale, const GameObject* clearOf) {
  TourFraming* framing = engine::Scene::FindObjectOfType<TourFraming>();
  GameObject* content = framing ? CodeSession::ContentOf(framing->gameObject()) : nullptr;
  auto view = VisibleWorkspace();
  if (!content || !view) return;
  if (const auto cover = BoundsOf(clearOf); cover && cover->yMax() > view->yMin() && cover->yMax() < view->yMax())
    view = engine::Rect::MinMax(view->xMin(), cover->yMax(), view->xMax(), view->yMax());
  const engine::Vector3 from = content->transform().position();
  StopGlides(*content, true);
  if (std::abs(content->transform().localScale().x - scale) > 1e-6f)
    engine::Tweens::Scale(content, {scale, scale, 1}, {.duration = kGlideSeconds, .ease = engine::Ease::QuadInOut});
  engine::Tweens::Move(content, {view->center().x, view->center().y, from.z}, {.duration = kGlideSeconds, .ease = engine::Ease::QuadInOut});
  // The hands were placed where the program was: they begin again where it comes to rest.
  framing->restartHandsAt_ = std::max(framing->restartHandsAt_, engine::Time::FrameTime() + kGlideSeconds);
}

std::vector<GameObject*> TourFraming::WaitingPlaceholders() const {
  std::vector<GameObject*> out;
  GameObject* content = CodeSession::ContentOf(gameObject());
  for (int i = 0; content && i < content->childCount(); ++i)
    if (GameObject* c = content->child(i); c->name() == "Placeholder" && c->activeInHierarchy() && !c->IsDestroying()) out.push_back(c);
  return out;
}

engine::Vector3 TourFraming::ContentShift() {
  const TourFraming* framing = engine::Scene::FindObjectOfType<TourFraming>();
  GameObject* content = framing ? CodeSession::ContentOf(framing->gameObject()) : nullptr;
  if (!framing || !framing->home_ || !content) return {};
  return content->transform().position() - *framing->home_;
}

void TourFraming::Frame() {
  Scenario* tour = tour_.Get();
  if (!tour || !tour->launched()) return;
  std::vector<GameObject*> targets = Targets(*tour);
  const std::vector<GameObject*> subject = Subject();
  Dock* dock = engine::Scene::FindObjectOfType<Dock>();
  // A step about a subject alone leaves the drawer to the child, who opens it to choose.
  const bool choosing = targets.empty() && !subject.empty() && subjectFromDrawer_;
  double settle = 0;
  if (dock && !targets.empty()) {
    std::optional<int> drawer;
    for (GameObject* t : targets)
      if (!drawer) drawer = DrawerOf(t, *dock);
    if (drawer && dock->SelectedCategory() != *drawer) {
      // The step drags an item out of a drawer that is closed (a lesson before closed it): it opens.
      dock->HightlightCategory(*drawer);
      settle = kDrawerSeconds;
    } else if (drawer && engine::Time::FrameTime() - drawerOpenedAt_ < kDrawerSeconds) {
      // The step before opened it: its item is still sliding in, and the hand waits for it.
      settle = kDrawerSeconds - (engine::Time::FrameTime() - drawerOpenedAt_);
    } else if (!drawer && dock->SelectedCategory() >= 0 && std::none_of(targets.begin(), targets.end(), InDock)) {
      // The drawer's item is out: nothing of the step is in the dock, so the drawer closes.
      dock->HightlightCategory(-1);
      settle = kDrawerSeconds;
    }
  }
  if (settle > 0) restartHandsAt_ = engine::Time::FrameTime() + settle;

  // A settings panel has slid the program to show itself and glides it back as it closes, to where
  // it was: a glide or zoom of the framing's own meanwhile would leave the program elsewhere than
  // the panel puts it back. The step is framed once the panel has gone.
  if (OpenPanel()) {
    afterPanel_ = true;
    return;
  }
  GameObject* content = CodeSession::ContentOf(gameObject());
  auto view = VisibleWorkspace(choosing);
  if (!content || !view) return;
  // A notice of the step over the workspace: what the child sees is the free band beside it.
  if (const GameObject* cover = Cover())
    if (const auto bounds = BoundsOf(cover), program = ProgramBounds(*content); bounds && program && bounds->Overlaps(*view))
      if (const auto band = BandBeside(*view, *bounds, *program, false)) view = band->rect;
  // The child is moving the program: where the finger puts it holds until the next step.
  if (const auto* pan = engine::Scene::FindObjectOfType<WorkspacePan>(); pan && pan->dragging()) {
    besideDrawer_ = false;
    return;
  }
  // While the program's size glides (a lesson's zoom, or this framing's own), everything the step
  // shows is still moving: it is framed once the zoom has ended, at the size the child will see.
  if (ZoomGliding(*content)) {
    afterZoom_ = true;
    return;
  }
  // A gesture on the program as a whole (a pinch about its middle) frames nothing: its zoom is
  // the lesson's, and the framing would undo it.
  std::erase(targets, content);
  targets.insert(targets.end(), subject.begin(), subject.end());
  std::optional<engine::Rect> box;
  for (GameObject* t : targets) {
    if (!t->IsChildOf(content)) continue;
    const auto b = TargetBounds(t);
    if (!b) continue;
    Grow(box, *b);
  }
  // The program's states, and whether one lies under what stands over the workspace (the open
  // drawer, or the one the child opens to choose; the tour's line and bar) or is cut at its edge.
  std::vector<engine::Rect> states;
  for (const State* s : content->GetComponentsInChildren<State>())
    if (const auto b = StateBounds(s->gameObject()); b && !s->gameObject()->IsDestroying()) states.push_back(*b);
  // A placeholder still waiting is where a later step has the child drop: it shows whole as well.
  for (const GameObject* p : WaitingPlaceholders())
    if (const auto b = BoundsOf(p)) states.push_back(*b);
  const auto area = BoundsOf(engine::Scene::Find("Workspace"));
  const bool hidden = area && std::any_of(states.begin(), states.end(), [&](const engine::Rect& b) {
                        return b.Overlaps(*area) && !(b.xMin() >= view->xMin() && b.xMax() <= view->xMax() && b.yMin() >= view->yMin() && b.yMax() <= view->yMax());
                      });
  // Steps that point at nothing (a pause, a run's wait, the course's screens, which place the
  // program themselves) leave it where it is.
  const bool drawerLeftOpen = dock && dock->SelectedCategory() >= 0;
  const bool narrowed = choosing || drawerLeftOpen;  // the drawer stands, or will, over the left
  const bool drawerClosed = !narrowed && besideDrawer_;
  if (narrowed) besideDrawer_ = true;
  if (!box && !(hidden && !targets.empty())) return;
  // A margin keeps a circle off the edges, and the hand, which hangs to the right of and below
  // its fingertip, inside the screen; what is larger than the view is centred in it.
  const float margin = std::min(view->width, view->height) * 0.04f;
  float handRight = 0, handBelow = 0;
  if (GameObject* hand = tour->animators[0].hand.Get())
    if (const auto* r = hand->rectTransform<engine::RectTransform>(); r && hand->parent()) {
      const engine::Vector3 unit = hand->parent()->transform().lossyScale();
      handRight = r->rect().width * std::abs(unit.x) * (1 - r->pivot().x);
      handBelow = r->rect().height * std::abs(unit.y) * r->pivot().y;
    }
  const float screenW = engine::ScreenInfo::width();
  const engine::Rect room = engine::Rect::MinMax(view->xMin() + margin, std::max(view->yMin() + margin, handBelow),
                                                 std::min(view->xMax() - margin, screenW - handRight), view->yMax() - margin);
  if (room.width <= 0 || room.height <= 0) return;
  // The whole program with what the step shows when it fits, zoomed out as far as the workspace
  // zooms; else what the step shows comes first, and the program moves right, out from under the
  // drawer, as far as that allows (below). A free choice is framed alike, beside the drawer the
  // child opens to choose: a state left cut at the top bar would look broken.
  float clearRight = 0;
  bool partial = false;  // the whole program is more than the room holds
  std::optional<engine::Rect> all = box;
  for (const engine::Rect& b : states) Grow(all, b);
  if (hidden) {
    const float scale = content->transform().localScale().x;
    const float most = scale > 0 ? std::min(1.0f, workspace::WorkspaceScaler::MaxScale / scale) : 1.0f;
    if (!box || (all->width * most <= room.width && all->height * most <= room.height)) {
      box = all;
    } else {
      partial = true;
      if (const auto cover = BoundsOf(engine::Scene::Find("DockClip")); cover && drawerLeftOpen) clearRight = workspace::ClearOf(states, *cover, margin);
      // As much of it as the workspace's smallest zoom shows, about what the step shows; framed
      // again once the zoom has ended.
      if (scale > workspace::WorkspaceScaler::MaxScale + 1e-4f && box->width * most <= room.width && box->height * most <= room.height) {
        ZoomInto(*content, *box, room, workspace::WorkspaceScaler::MaxScale);
        afterZoom_ = true;
        restartHandsAt_ = engine::Time::FrameTime() + std::max(settle, kGlideSeconds);
        return;
      }
    }
  }
  if (box->width > room.width || box->height > room.height) {
    // More than the view holds (a cycle of four states on a small screen): the program is zoomed
    // out, as far as the workspace zooms, about the middle of what the step shows. What the
    // farthest zoom still leaves larger than the room may take its margins.
    const float scale = content->transform().localScale().x;
    const float f = scale > 0 ? FitZoom(*content, *box, room) / scale : 1;
    ZoomInto(*content, *box, box->width * f > room.width || box->height * f > room.height ? *view : room);
    restartHandsAt_ = engine::Time::FrameTime() + std::max(settle, kGlideSeconds);
    return;
  }
  const engine::Vector2 into = workspace::IntoView(*box, room);
  // Right, clear of the drawer, as far as what the step shows stays in the room.
  float dx = clearRight > 0 ? std::max(into.x, std::min(clearRight, room.xMax() - box->xMax())) : into.x, dy = into.y;
  if (partial) {
    // Of the places that keep what the step shows in the room, the one where each state shows
    // whole or not at all (none cut at an edge) and the most show: rows first, then columns.
    std::vector<workspace::Span> rows, columns;
    for (const engine::Rect& b : states)
      if (b.xMax() + dx > view->xMin() && b.xMin() + dx < view->xMax()) rows.push_back({b.yMin() + dy, b.yMax() + dy});
    dy += workspace::FewestCut(rows, {room.yMin(), room.yMax()}, {view->yMin(), view->yMax()}, room.yMin() - (box->yMin() + dy),
                               room.yMax() - (box->yMax() + dy));
    for (const engine::Rect& b : states)
      if (b.yMax() + dy > view->yMin() && b.yMin() + dy < view->yMax()) columns.push_back({b.xMin() + dx, b.xMax() + dx});
    dx += workspace::FewestCut(columns, {room.xMin(), room.xMax()}, {view->xMin(), view->xMax()}, room.xMin() - (box->xMin() + dx),
                               room.xMax() - (box->xMax() + dx));
  } else if (drawerClosed && all->width <= room.width) {
    // The drawer the program made room for has closed: the program comes back beside the dock, to
    // the middle of what the child sees, rather than staying where the drawer pushed it.
    dx = std::min(dx, room.center().x - all->center().x);
  }
  if (drawerClosed) besideDrawer_ = false;
  if (std::abs(dx) < 0.5f && std::abs(dy) < 0.5f) return;
  const engine::Vector3 to = content->transform().position() + engine::Vector3{dx, dy, 0};
  StopGlides(*content, false);
  engine::Tweens::Move(content, to, {.duration = kGlideSeconds, .ease = engine::Ease::QuadInOut});
  restartHandsAt_ = engine::Time::FrameTime() + std::max(settle, kGlideSeconds);
}
