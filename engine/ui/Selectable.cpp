/*
 * Gives a control its look from four facts: interactable, pressed, selected and pointer inside.
 * Event handlers change one flag and re-evaluate; the state is always derived from the flags,
 * never stored. DoStateTransition then shows it as a colour fade or a sprite swap on the target
 * graphic. Handlers ignore events while the component is inactive, so OnDisable clears the flags
 * and OnEnable reads the selection back from the event system.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetInteractable(bool v) {
  if (interactable_ == v) return;
  // Set before the selection is dropped, so a state worked out during that call is already
  // Disabled.
  interactable_ = v;
  if (!v && EventSystem::current().currentSelectedGameObject() == gameObject()) EventSystem::current().SetSelectedGameObject(nullptr);
  EvaluateAndTransition();
}

// The order of tests is the priority: a selected control under the pointer shows Selected, not
// Highlighted, and a disabled one shows Disabled even while held.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  // A request made while the event system reports alreadySelecting is dropped, not queued.
  if (!EventSystem::current().alreadySelecting()) EventSystem::current().SetSelectedGameObject(gameObject());
}

void Selectable::OnEnable() {
  selected_ = EventSystem::current().currentSelectedGameObject() == gameObject();
  pointerDown_ = false;
  // Instant, so a control that appears doesn't fade in from its reset look.
  DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
  // The selection stays with a control that is only disabled or hidden; OnEnable reads it back.
  pointerInside_ = pointerDown_ = selected_ = false;
  // Reset the look at once.
  if (transition == Transition::ColorTint) {
    if (Graphic* g = targetGraphic.Get()) g->CrossFadeColor({1, 1, 1, 1}, 0, true, true);
  } else if (transition == Transition::SpriteSwap) {
    if (Image* i = image()) i->SetOverrideSprite(nullptr);
  }
}

void Selectable::EvaluateAndTransition() {
  if (!isActiveAndEnabled()) return;
  DoStateTransition(currentSelectionState(), false);
}

// Null when the target is another kind of graphic; sprite swaps then do nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.Get()); }

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (!isActiveAndEnabled()) return;
  if (transition == Transition::ColorTint) {
    Color c;
    switch (state) {
      case SelectionState::Normal: c = colors.normalColor; break;
      case SelectionState::Highlighted: c = colors.highlightedColor; break;
      case SelectionState::Pressed: c = colors.pressedColor; break;
      case SelectionState::Selected: c = colors.selectedColor; break;
      case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    if (Graphic* g = targetGraphic.Get()) g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0 : colors.fadeDuration, true, true);
  } else if (transition == Transition::SpriteSwap) {
    // Stays empty for Normal, which removes the override just as OnDisable does.
    SpritePtr s;
    switch (state) {
      case SelectionState::Normal: break;
      case SelectionState::Highlighted: s = spriteState.highlightedSprite; break;
      case SelectionState::Pressed: s = spriteState.pressedSprite; break;
      case SelectionState::Selected: s = spriteState.selectedSprite; break;
      case SelectionState::Disabled: s = spriteState.disabledSprite; break;
    }
    if (Image* i = image()) i->SetOverrideSprite(s);
  }
}

void Selectable::OnPointerDown(PointerEventData& e) {
  // A named message may reach a switched-off control.
  if (e.button != InputButton::Left || !isActiveAndEnabled()) return;
  if (IsInteractable()) Select();
  // Set after Select, so the evaluation below ends on Pressed whatever look the selection brought.
  // It is set on a non-interactable control too: that still shows Disabled, but turns Pressed if
  // it becomes interactable while held.
  pointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled()) return;
  pointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  if (!isActiveAndEnabled()) return;
  pointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  if (!isActiveAndEnabled()) return;
  // Leaving while the button is held keeps the Pressed look, since pointerDown_ outranks this flag
  // until the release.
  pointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  if (!isActiveAndEnabled()) return;
  selected_ = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  if (!isActiveAndEnabled()) return;
  selected_ = false;
  EvaluateAndTransition();
}

}  // namespace engine
