#pragma once
// Selectable : Component — the base of the controls: interactable flag, selection states and their
// transitions (colour tint or sprite swap on a target graphic).
//
// State, in order: Disabled if not interactable (own flag and canvas groups above); Pressed while
// the primary button is down on it; Selected if selected; Highlighted while the pointer is inside;
// else Normal. DoStateTransition runs at every re-evaluation (so a state may repeat and overrides
// must be idempotent), instantly on enable.
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{245 / 255.f, 245 / 255.f, 245 / 255.f, 1};
  Color pressedColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 1};
  Color selectedColor{245 / 255.f, 245 / 255.f, 245 / 255.f, 1};
  Color disabledColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 128 / 255.f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds, unscaled
};

struct SpriteState {
  SpritePtr highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ICanvasGroupListener {
public:
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
  enum class Transition { None, ColorTint, SpriteSwap };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  // A non-interactable control loses the selection.
  void SetInteractable(bool v);
  // Own flag and every canvas group above allow interaction.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  // Makes it the selected object.
  void Select();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnCanvasGroupChanged() override { EvaluateAndTransition(); }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override { EvaluateAndTransition(); }
  // Called on every re-evaluation with the state; the base applies the transition.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition();
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool hasSelection() const { return selected_; }
  Image* image() const;

private:
  bool interactable_ = true;
  bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
};

}  // namespace engine
