/*
 * Turns one touch on a menu entry into either a new control or a scroll of the menu. The press
 * resets touch_, the first drag past the distance settles it, and later drag events go to the
 * control or the scroll view accordingly. component_ tells whether the entry has a control at all,
 * while created_ marks the time from creation to release, when the entry relays the finger's
 * events to it.
 */
#include "live/ComponentCreator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/scene/Scene.h"
#include "live/ControlTemplates.h"
#include "live/Grid.h"
#include "ui/kit/Bind.h"

// Leaves created_ alone: a loaded control came from no touch here, so drags are not relayed to it.
void ComponentCreator::Adopt(ZukiComponent& control) {
  component_ = control.ref<ZukiComponent>();
  control.creator = ref<engine::Component>();
  HideButton(true);
}

void ComponentCreator::HideButton(bool hide) {
  auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(hide ? 0 : 1);
  group->SetInteractable(!hide);
  group->SetBlocksRaycasts(!hide);
  auto* element = gameObject()->GetComponent<engine::LayoutElement>();
  if (!element) element = gameObject()->AddComponent<engine::LayoutElement>();
  element->SetIgnoreLayout(hide);
}

// Checks both the object and the index, so word from a control this entry does not hold cannot
// bring the entry back to the menu.
void ComponentCreator::ComponentDestroyed(ZukiComponent& component, int index) {
  if (&component != component_.Get() || index != def_.entry.index) return;
  component_ = {};
  created_ = false;
  HideButton(false);
}

void ComponentCreator::ShowWhileDragged(bool overMenu) {
  auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (group) group->SetAlpha(overMenu ? 0.5f : 0);
  if (auto* element = gameObject()->GetComponent<engine::LayoutElement>()) element->SetIgnoreLayout(!overMenu);
}

engine::ScrollRect* ComponentCreator::Scroll() const { return gameObject()->GetComponentInParent<engine::ScrollRect>(); }

void ComponentCreator::OnPointerDown(engine::PointerEventData& e) {
  touch_ = placed() ? Touch::Done : Touch::Undecided;
  if (touch_ == Touch::Undecided && !def_.allowClick) Create(e);
}

void ComponentCreator::OnBeginDrag(engine::PointerEventData& e) {
  // With neither direction set there is nothing to decide, so the start of any drag creates.
  if (touch_ == Touch::Undecided && !def_.horizontalDragEvent && !def_.verticalDragEvent) Create(e);
}

void ComponentCreator::Create(engine::PointerEventData& e) {
  // Set before the checks, so a failed attempt ends the gesture: later moves neither retry nor
  // scroll.
  touch_ = Touch::Done;
  Grid* grid = kit::Ref(def_.grid, "ComponentCreator.grid");
  const ControlKind* kind = ControlKinds::Find(def_.entry.kind);
  if (placed() || !grid || !kind || grid->dragging()) return;
  ZukiComponent* control = BuildControl(*kind, def_.entry.index, grid->gameObject());
  auto* rect = dynamic_cast<engine::RectTransform*>(&grid->transform());
  if (auto at = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, e.position, e.pressEventCamera()))
    control->transform().SetLocalPosition({at->x, at->y, 0});
  const CellPos cell = grid->ComponentToGrid(*control);
  if (!grid->FindNearestEmpty(cell.x, cell.y, *control)) {
    // component_ is not set yet, so the entry stays in the menu and a new touch can try again.
    engine::Destroy(control->gameObject());
    if (engine::GameObject* message = def_.noSpace.Get()) message->SetActive(true);
    engine::Log::Info("live: no free place for " + std::string(def_.entry.kind));
    return;
  }
  control->creator = ref<engine::Component>();
  component_ = control->ref<ZukiComponent>();
  control->OnPointerDown(e);
  created_ = true;
  touch_ = Touch::Creates;
  HideButton(true);
  if (def_.onCreated) def_.onCreated();
}

void ComponentCreator::OnDrag(engine::PointerEventData& e) {
  if (touch_ == Touch::Undecided) {
    const engine::Vector2 moved = e.position - e.pressPosition;
    // The first movement past the distance decides, by its larger component: along the creating
    // direction it creates, across it the menu scrolls.
    const bool vertical = def_.verticalDragEvent;
    // A sideways entry moved by (25, 10) has along 25 and creates; (10, -22) has across 22 and
    // scrolls; (12, 9) stays undecided until a later event. An exact tie creates.
    const float along = std::abs(vertical ? moved.y : moved.x), across = std::abs(vertical ? moved.x : moved.y);
    if (along >= kCreateDistance && along >= across) {
      Create(e);
    } else if (across >= kCreateDistance) {
      touch_ = Touch::Scrolls;
      if (engine::ScrollRect* scroll = Scroll()) scroll->OnBeginDrag(e);
    }
  }
  if (touch_ == Touch::Scrolls) {
    if (engine::ScrollRect* scroll = Scroll()) scroll->OnDrag(e);
    return;
  }
  // Also reached in the event that created the control, which so gets that movement at once.
  if (ZukiComponent* control = component_.Get(); control && created_) control->OnDrag(e);
}

void ComponentCreator::OnEndDrag(engine::PointerEventData& e) {
  if (touch_ == Touch::Scrolls)
    if (engine::ScrollRect* scroll = Scroll()) scroll->OnEndDrag(e);
  // created_ stays set, as the release still has to reach the control.
  touch_ = Touch::Done;
}

void ComponentCreator::OnPointerUp(engine::PointerEventData& e) {
  ZukiComponent* control = component_.Get();
  if (!control || !created_) return;
  created_ = false;
  control->OnPointerUp(e);
}
