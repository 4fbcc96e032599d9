#pragma once
// TourCheck: looks at every step of a running tour as the child meets it, a moment after the step
// began (kLookAfter, when its hand has been placed and pressed), and writes down each fault:
//   - what the step points at (the objects its hands are placed on and move to, what it pulses,
//     and what a step without a hand is about) must show: on the screen, at least half of it
//     unclipped, and no other graphic drawn above it (a drawer, a line of text, a placeholder,
//     another tile) over a third of it; the tutorial's progress bar and its badge may not cross
//     it at all.
//     The tile it belongs to (a state's own rings and flag) does not count, nor the start marker,
//     nor turned graphics (an arrow's bounding box is no measure of what it hides);
//   - what the child is to press first (the hand's first place, a pulsing button) must take the
//     press: a pointer at the middle of its first graphic that takes touches reaches it;
//   - every hand lies wholly inside the screen where it is placed and where it moves to;
//   - the tour's lines of text lie inside the screen, under nothing else, and over no row of an
//     open settings panel;
//   - no state of the program that shows lies under what stands over the workspace: the progress
//     bar and its badge cross none at all, the dock (its strip or open drawer) and the tour's line
//     hide no third of one; while a program runs, its lit state shows as a target does;
//   - no placeholder waiting for a drop lies under those bands either, also while a settings panel
//     has slid the program.
// A step the child ended before it could be looked at is a fault of the walk itself, so a test
// that rushes cannot pass unseen. Installed on the screen test's clock; main thread.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/Text.h"
#include "engine/ui/Selectable.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/SettingsCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "support/FrameClock.h"
#include "support/ScreenGeometry.h"
#include "tutorials/tours/Scenario.h"
#include "tutorials/tours/TourFraming.h"
#include "tutorials/tours/TourBands.h"

namespace tutorialplay {

class TourCheck {
public:
  static constexpr double kLookAfter = 0.6;

  // `tour` finds the running tour (none: nothing to look at); `texts` the lines it shows.
  TourCheck(testsupport::FrameClock& clock, std::function<Scenario*()> tour,
            std::function<std::vector<engine::GameObject*>()> texts = {})
      : tour_(std::move(tour)), texts_(std::move(texts)) {
    clock.AfterEachFrame([this] { Frame(); });
  }

  const std::vector<std::string>& faults() const { return faults_; }
  int looked() const { return looked_; }
  // The running step has been looked at (a walk waits for this before it acts).
  bool LookedAtCurrent() const { return step_ >= 0 && seen_; }
  void Stop() { stopped_ = true; }

private:
  using GameObject = engine::GameObject;

  void Frame() {
    Scenario* tour = stopped_ ? nullptr : tour_();
    if (!tour || !tour->launched()) {
      EndStep();
      step_ = -1;
      return;
    }
    if (tour->current() != step_) {
      EndStep();
      step_ = tour->current();
      began_ = engine::Time::FrameTime();
      frames_ = 0;
      seen_ = false;
      pointed_ = false;
    }
    ++frames_;
    pointed_ = pointed_ || HasTargets(*tour);
    if (!seen_ && engine::Time::FrameTime() - began_ >= kLookAfter - 1e-9) {
      seen_ = true;
      ++looked_;
      Look(*tour);
    }
  }

  void EndStep() {
    // A step that showed something and was over by a gesture before anyone could see it; steps
    // that end by themselves within a few frames (a tool already off) need no look.
    if (step_ >= 0 && !seen_ && pointed_ && frames_ > 3) Fault("ended after " + std::to_string(frames_) + " frames, before it was looked at");
  }

  static bool PanelOpen() {
    const SettingsCode* panel = engine::Scene::FindObjectOfType<SettingsCode>();
    return panel && !panel->IsDestroying();
  }
  static bool HasTargets(const Scenario& tour) {
    for (const auto& a : tour.animators)
      if (a.playing()) return true;
    return !tour.pulse().empty();
  }

  void Look(Scenario& tour) {
    std::vector<GameObject*> hands;
    for (const auto& a : tour.animators)
      if (GameObject* h = a.hand.Get()) hands.push_back(h);
    for (const auto& a : tour.animators) {
      if (!a.playing()) continue;
      bool first = true;
      for (const auto& segment : a.cycle()) {
        GameObject* target = segment.target.Get();
        if (!target) continue;
        Shows(*target, hands, first ? "the hand's first place" : "where the hand moves");
        if (first) Takes(*target, tour);
        if (GameObject* hand = a.hand.Get()) HandInside(*hand, *target, first);
        first = false;
      }
    }
    // A pulsing tile under an open panel is the one whose panel the step closes: the panel is the
    // subject then, not the tile. A pulsing button must take the press; a pulsing marker is shown.
    if (!PanelOpen())
      for (const auto& p : tour.pulse())
        if (GameObject* g = p.Get(); g && g->activeInHierarchy()) {
          Shows(*g, hands, "what pulses");
          if (g->GetComponent<engine::Selectable>()) Takes(*g, tour);
        }
    if (const auto* framing = tour.GetComponent<TourFraming>())
      for (GameObject* g : framing->Subject()) Shows(*g, hands, "what the step is about");
    if (texts_)
      for (GameObject* text : texts_()) Shows(*text, hands, "the line of text");
    if (!PanelOpen()) StatesClear(hands);
    else LineClearOfPanel();
    PlaceholdersClear(tour, hands);
  }

  // The placeholders still waiting for a drop lie clear of the bands as the states do, also while
  // a panel has slid the program: the child drops there next.
  void PlaceholdersClear(Scenario& tour, const std::vector<GameObject*>& hands) {
    const auto* framing = tour.GetComponent<TourFraming>();
    if (!framing) return;
    for (GameObject* p : framing->WaitingPlaceholders()) {
      const auto visible = testsupport::VisibleScreenRect(*p);
      if (!visible) continue;
      if (GameObject* over = CoveredBy(*p, *visible, hands, OverWorkspace))
        Fault("the placeholder at " + At(visible->center()) + " lies under " + testsupport::PathOf(*over));
    }
  }

  // While a tile's settings panel is open the tour's line lies over none of its rows: no control
  // and no text of the panel.
  void LineClearOfPanel() {
    const SettingsCode* panel = engine::Scene::FindObjectOfType<SettingsCode>();
    GameObject* line = engine::Scene::Find(kTourLineName);
    const auto l = line && line->activeInHierarchy() ? testsupport::VisibleScreenRect(*line) : std::nullopt;
    if (!panel || !l) return;
    std::vector<GameObject*> rows;
    for (engine::Selectable* c : panel->gameObject()->GetComponentsInChildren<engine::Selectable>()) rows.push_back(c->gameObject());
    for (engine::Text* t : panel->gameObject()->GetComponentsInChildren<engine::Text>())
      if (!t->text().empty()) rows.push_back(t->gameObject());
    for (GameObject* row : rows) {
      if (!row->activeInHierarchy()) continue;
      const auto r = testsupport::VisibleScreenRect(*row);
      if (const auto both = r ? Overlap(*r, *l) : std::nullopt; both && both->width * both->height >= 1)
        return Fault("the tour's line lies over the panel's " + testsupport::PathOf(*row) + " at " + At(both->center()));
    }
  }

  // The states that show lie clear of the bands over the workspace; the lit one shows whole.
  void StatesClear(const std::vector<GameObject*>& hands) {
    for (State* s : engine::Scene::FindObjectsOfType<State>()) {
      GameObject& g = *s->gameObject();
      if (g.IsDestroying()) continue;
      const auto visible = testsupport::VisibleScreenRect(g);
      if (!visible) continue;  // out of sight: the framing decides what the step shows
      if (GameObject* over = CoveredBy(g, *visible, hands, OverWorkspace))
        Fault("the state " + testsupport::PathOf(g) + " lies under " + testsupport::PathOf(*over) + " at " + At(visible->center()));
    }
    const WorkspaceCode* workspace = engine::Scene::FindObjectOfType<WorkspaceCode>();
    if (CodeSession* session = workspace && workspace->Running() ? workspace->session() : nullptr)
      for (const ProgramStep* step : session->steps().Live())
        if (step->lit() && step->state()) Shows(*step->state()->gameObject(), hands, "the lit state");
  }
  // What stands over the workspace for good while a tour runs: the dock, the tour's line and bar.
  static bool OverWorkspace(const GameObject& g) {
    for (const GameObject* p = &g; p; p = p->parent())
      if (p->name() == "DockArea" || p->name() == kTourLineName || p->name() == kTourProgressName) return true;
    return false;
  }

  // The object shows: on screen, mostly unclipped, its middle under no graphic drawn above it.
  void Shows(GameObject& target, const std::vector<GameObject*>& hands, const std::string& role) {
    const std::string what = role + " " + testsupport::PathOf(target);
    if (!target.activeInHierarchy()) return Fault(what + " is hidden");
    auto* rect = target.rectTransform<engine::RectTransform>();
    if (!rect) return Fault(what + " is not on the screen");
    const auto c = rect->GetWorldCorners();
    const float fullArea = std::abs((c[2].x - c[0].x) * (c[2].y - c[0].y));
    const engine::Rect screen(0, 0, engine::ScreenInfo::width(), engine::ScreenInfo::height());
    const auto visible = testsupport::VisibleScreenRect(target);
    if (fullArea >= 1 && !visible) return Fault(what + " is not on the screen");
    if (fullArea < 1) {
      // A point (the workspace's content): it lies on the screen.
      const engine::Vector3 p = target.transform().position();
      if (!screen.Contains({p.x, p.y})) Fault(what + " lies off the screen at " + At({p.x, p.y}));
      return;
    }
    const engine::Vector2 centre = visible->center();
    if (!screen.Contains(centre)) return Fault(what + " lies off the screen at " + At(centre));
    if (visible->width * visible->height < 0.5f * fullArea)
      return Fault(what + " is mostly cut off: " + Percent(visible->width * visible->height / fullArea) + " shows");
    if (GameObject* over = CoveredBy(target, *visible, hands)) Fault(what + " lies under " + testsupport::PathOf(*over) + " at " + At(centre));
  }

  // The state (or arrow) tile the object is part of: the object itself when none.
  static GameObject* TileOf(GameObject& g) {
    for (GameObject* o = &g; o; o = o->parent())
      if (o->GetComponent<State>() || o->GetComponent<Transition>()) return o;
    return &g;
  }
  static bool Turned(const GameObject& g) {
    const float z = std::fmod(std::abs(g.transform().eulerZ()), 90.0f);
    return z > 1 && z < 89;
  }
  // The first graphic that takes touches in the object (itself first), where a finger goes.
  static GameObject* GripOf(GameObject& target) {
    if (auto* g = target.GetComponent<engine::Graphic>(); g && g->isActiveAndEnabled() && g->raycastTarget) return &target;
    for (engine::Graphic* g : target.GetComponentsInChildren<engine::Graphic>())
      if (g->isActiveAndEnabled() && g->raycastTarget) return g->gameObject();
    return &target;
  }

  // A pointer at the object's middle reaches it (or the control it is part of).
  void Takes(GameObject& target, Scenario& tour) {
    // A mark of no size (a pinch's middle on the background) is nothing to press.
    if (auto* rect = target.rectTransform<engine::RectTransform>(); !rect || rect->rect().width < 1 || rect->rect().height < 1) return;
    const auto visible = testsupport::VisibleScreenRect(*GripOf(target));
    if (!visible || !target.activeInHierarchy()) return;
    engine::PointerEventData e;
    e.position = visible->center();
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current().RaycastAll(e, hits);
    for (const auto& hit : hits) {
      GameObject* h = hit.object();
      if (!h) continue;
      if (h->IsChildOf(&target)) return;
      // A handle that takes no touch of its own is held through the widget around it; the
      // background every step admits does not count as that widget.
      bool always = false;
      for (const auto& a : tour.alwaysAllow) always = always || a.Get() == h;
      for (const auto& a : tour.alwaysAllowSelf) always = always || a.Get() == h;
      if (target.IsChildOf(h) && !always) return;
      return Fault("a press on " + testsupport::PathOf(target) + " reaches " + testsupport::PathOf(*h));
    }
    Fault("a press on " + testsupport::PathOf(target) + " reaches nothing");
  }

  // The hand, placed as it is now (at its first place) or moved onto `target`, lies inside the screen.
  void HandInside(GameObject& hand, GameObject& target, bool placedNow) {
    auto* rect = hand.rectTransform<engine::RectTransform>();
    if (!rect || !hand.activeInHierarchy()) return;
    const auto c = rect->GetWorldCorners();
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    if (!placedNow) {
      // Moved: the fingertip (the hand's position) onto the target's position.
      const engine::Vector3 d = target.transform().position() - hand.transform().position();
      x0 += d.x, x1 += d.x, y0 += d.y, y1 += d.y;
    }
    const float w = engine::ScreenInfo::width(), h = engine::ScreenInfo::height();
    if (x0 < -1 || y0 < -1 || x1 > w + 1 || y1 > h + 1)
      Fault(std::string("the hand ") + (placedNow ? "placed for " : "moved onto ") + testsupport::PathOf(target) + " reaches out of the screen (" +
            At({x0, y0}) + " to " + At({x1, y1}) + ")");
  }

  // The first graphic drawn above the target that hides a third of it: visible, not part of the
  // target's tile nor of a hand, not turned.
  // With `only`, only graphics it accepts count.
  static GameObject* CoveredBy(GameObject& target, const engine::Rect& visible, const std::vector<GameObject*>& hands,
                               bool (*only)(const GameObject&) = nullptr) {
    GameObject* tile = TileOf(target);
    bool seen = false;
    GameObject* over = nullptr;
    for (engine::Canvas* unit : engine::SortedCanvasUnits())
      engine::WalkCanvasUnit(*unit, [&](engine::Graphic& g, const engine::DrawContext& context) {
        GameObject* o = g.gameObject();
        if (o->IsChildOf(&target)) {
          seen = true;
          return;
        }
        if (!seen || over || o->IsChildOf(tile) || (only && !only(*o))) return;
        // The start marker rides on whichever state the child chose and may lean over a neighbour.
        for (const GameObject* p = o; p; p = p->parent())
          if (p->name() == "ProgramPointer") return;
        for (GameObject* hand : hands)
          if (o->IsChildOf(hand)) return;
        if (g.color().a * context.alpha < 0.1f || Turned(*o)) return;
        if (auto* text = dynamic_cast<engine::Text*>(&g); text && text->text().empty()) return;
        auto r = testsupport::VisibleScreenRect(*o);
        if (!r) return;
        if (context.clipped) r = Overlap(*r, context.clip);
        const auto both = r ? Overlap(*r, visible) : std::nullopt;
        // The bar runs across the workspace: any crossing of what the child is shown is a fault.
        const float most = InBar(*o) ? 1 : visible.width * visible.height / 3;
        if (both && both->width * both->height >= most) over = o;
      });
    return over;
  }
  static bool InBar(const GameObject& g) {
    for (const GameObject* p = &g; p; p = p->parent())
      if (p->name() == kTourProgressName) return true;
    return false;
  }
  static std::optional<engine::Rect> Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return engine::Rect::MinMax(x0, y0, x1, y1);
  }

  void Fault(const std::string& what) { faults_.push_back("step " + std::to_string(step_ + 1) + ": " + what); }
  static std::string At(engine::Vector2 p) {
    char b[48];
    std::snprintf(b, sizeof b, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return b;
  }
  static std::string Percent(float f) { return std::to_string(static_cast<int>(f * 100)) + " %"; }

  std::function<Scenario*()> tour_;
  std::function<std::vector<GameObject*>()> texts_;
  std::vector<std::string> faults_;
  int step_ = -1, frames_ = 0, looked_ = 0;
  double began_ = 0;
  bool seen_ = false, pointed_ = false, stopped_ = false;
};

}  // namespace tutorialplay
