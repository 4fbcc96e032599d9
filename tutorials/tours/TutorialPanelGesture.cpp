// Tutorial's gesture step on a widget of the open settings panel.
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiInput.h"
#include "tutorials/tours/Tutorial.h"
#include "ui/widgets/ColorWheel.h"
#include "ui/widgets/RoundSlider.h"

using engine::GameObject;
using engine::Ref;
using Hand = Scenario::HandAnimation;

namespace {

bool IsWidget(const GameObject* g) {
  return g->GetComponent<engine::Slider>() || g->GetComponent<ColorWheel>() || g->GetComponent<RoundSlider>();
}

// Depth first, testing the object itself before its children, so the earliest widget in child
// order wins.
GameObject* FirstWidgetIn(GameObject* g) {
  if (IsWidget(g)) return g;
  for (int i = 0; i < g->childCount(); ++i)
    if (GameObject* w = FirstWidgetIn(g->child(i))) return w;
  return nullptr;
}

}  // namespace

// The name may belong to a row around the widget. If nothing inside is a known widget, the named
// object itself is used; null means no panel or no such name.
GameObject* Tutorial::GestureWidget(GameObject* panel, const std::string& name) {
  GameObject* found = panel ? panel->FindDeep(name) : nullptr;
  if (!found) return nullptr;
  GameObject* widget = FirstWidgetIn(found);
  return widget ? widget : found;
}

// Where the guiding hand is placed. A widget whose handle is unset stands in for it, and a round
// slider with several handles uses the first.
GameObject* Tutorial::GestureHandle(GameObject* widget) {
  if (!widget) return nullptr;
  if (auto* s = widget->GetComponent<engine::Slider>(); s && s->handleRect.Get()) return s->handleRect.Get()->gameObject();
  if (auto* w = widget->GetComponent<ColorWheel>(); w && w->handle.Get()) return w->handle.Get()->gameObject();
  if (auto* r = widget->GetComponent<RoundSlider>(); r && !r->handles.empty() && r->handles.front().Get())
    return r->handles.front().Get()->gameObject();
  return widget;
}

// Where a press counts as touching the widget: anywhere on a colour wheel, but only on the handle
// of a slider that has one.
GameObject* Tutorial::GestureGrip(GameObject* widget) {
  if (!widget || widget->GetComponent<ColorWheel>()) return widget;
  return GestureHandle(widget);
}

// A held press blocks completion even when the values already match, so the step cannot end in
// mid-drag. The touched flag is shared: a press on one gesture's grip satisfies afterTouch for all
// of them. A gesture without a done test counts as done.
bool Tutorial::PanelGesturesDone(const std::vector<PanelGesture>& gestures, SettingsCode* panel, bool held, bool touched) {
  if (held) return false;
  for (const PanelGesture& g : gestures)
    if (g.afterTouch && !touched) return false;
  for (const PanelGesture& g : gestures)
    if (g.done && !g.done(panel)) return false;
  return true;
}

void Tutorial::PanelGestureStep(PanelGesture gesture) { PanelGestureStep(std::vector<PanelGesture>{std::move(gesture)}); }

void Tutorial::PanelGestureStep(std::vector<PanelGesture> gestures) {
  struct Live {
    Ref<SettingsCode> panel;
    std::vector<Ref<GameObject>> handles, grips;
    bool missing = false, touched = false;
    SettingsCode* Panel() const {
      SettingsCode* p = panel.Get();
      return p && !p->IsDestroying() ? p : nullptr;
    }
  };
  // The step's callbacks run after this function returns, so they share ownership of the state and
  // the list. The set-up callback resets the state, so a repeated step keeps no old touch or
  // handles.
  auto live = std::make_shared<Live>();
  auto list = std::make_shared<const std::vector<PanelGesture>>(std::move(gestures));
  scenario()->AddStep(
      [live, list](GameObject* hit, engine::PointerEventData&) {
        SettingsCode* panel = live->Panel();
        // This also protects the indexing below: until set-up has found a panel, grips is empty.
        if (live->missing || !panel) return false;
        bool admitted = false;
        for (std::size_t i = 0; i < list->size(); ++i) {
          const bool onGrip = InsideOf(live->grips[i].Get(), hit);
          // The hit test doubles as the touch detector: being over a grip counts only while the
          // primary press is held.
          if (onGrip && engine::UiInput::PrimaryHeld()) live->touched = true;
          if (onGrip) admitted = true;
          // Widens what is admitted to the panel's popup, or to the panel itself without one, but
          // does not set touched.
          if ((*list)[i].admitWholePanel) {
            GameObject* popup = PopupOf(panel);
            admitted = admitted || InsideOf(popup ? popup : panel->gameObject(), hit);
          }
        }
        return admitted;
      },
      [live, list] {
        *live = Live{};
        SettingsCode* p = engine::Scene::FindObjectOfType<SettingsCode>();
        live->panel = p && !p->IsDestroying() ? p : nullptr;
        SettingsCode* panel = live->Panel();
        for (const PanelGesture& g : *list) {
          GameObject* widget = GestureWidget(panel ? panel->gameObject() : nullptr, g.widget);
          if (!widget) {
            live->missing = true;
            engine::Log::Warning("Tutorial: the open settings panel has no " + g.widget + "; the step is skipped");
          }
          // Stored even when the widget is null, so that handles and grips keep the same indexes
          // as the gesture list.
          live->handles.push_back(Ref<GameObject>(GestureHandle(widget)));
          live->grips.push_back(Ref<GameObject>(GestureGrip(widget)));
        }
        // One missing widget cancels the whole step: no start hook runs, and the completion test
        // below then reports done at once.
        if (live->missing) return;
        for (const PanelGesture& g : *list)
          if (g.start) g.start(panel);
      },
      {},
      [live, list] {
        SettingsCode* panel = live->Panel();
        if (live->missing || !panel) return true;  // nothing left to show the gesture on
        return PanelGesturesDone(*list, panel, engine::UiInput::PrimaryHeld(), live->touched);
      },
      [live, list] {
        std::vector<Hand> hand;
        SettingsCode* panel = live->Panel();
        if (live->missing || !panel) return hand;
        for (std::size_t i = 0; i < list->size(); ++i) {
          const PanelGesture& g = (*list)[i];
          // The target is asked for each time the hand's moves are built, so it can follow the
          // panel's current state. Each gesture adds four entries, so two gestures give eight, in
          // list order.
          GameObject* to = g.to ? g.to(panel) : nullptr;
          hand.push_back(Hand::Place(live->handles[i].Get()));
          hand.push_back(Hand::Press());
          hand.push_back(to ? Hand::MoveDelta(g.moveBy, 0.5, to) : Hand::MoveDelta(g.moveBy, 0.5));
          hand.push_back(Hand::Release());
        }
        return hand;
      });
}
