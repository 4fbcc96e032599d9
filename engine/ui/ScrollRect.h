#pragma once
// ScrollRect : Component — a scroll view: content moved inside a viewport by drags, inertia and
// the wheel, with elastic, clamped or unrestricted ends.
//
// Late update (unscaled dt, only when dt > 0): not dragging, each axis with an offset or a velocity
// springs back (elastic), coasts with inertia (velocity × rate^dt, below 1 stops) or stops; dragging,
// the velocity follows the content's movement. A press stops coasting; value-changed(normalized
// position) fires whenever the content or either bound moved. The drag handlers are public and
// accept forwarded records, so a drag that starts on a list item can scroll the list.
#include <cstdint>
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollMath.h"
#include "engine/ui/Signal.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;      // the own rectangle when unset
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;          // seconds: smooth time of the spring-back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  float scrollSensitivity = 40;     // units per wheel notch
  Signal<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }

  // Per axis: (view.min − content.min) / (content.size − view.size); content not larger: 1 if
  // view.min > content.min, else 0.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
  // Stops coasting and any drag now.
  void StopMovement() { velocity_ = {}; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

private:
  RectTransform* viewRect() const;
  void UpdateBounds();
  Bounds2 ContentBoundsInView() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  void SetNormalizedAxis(float value, int axis);
  void UpdatePrevData();

  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocal_, contentStartPosition_;
  Bounds2 viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
  // What a late update that found the view at rest (nothing to move, nothing changed) read: while
  // the scene's change counts and these settings stay the same, the next one would find the same.
  struct Rest {
    std::uint64_t poses = 0, shape = 0;
    const RectTransform* content = nullptr;
    const RectTransform* view = nullptr;
    bool horizontal = false, vertical = false;
    MovementType movementType = MovementType::Elastic;
    bool valid = false;
    bool operator==(const Rest&) const = default;
  };
  Rest RestNow() const;
  Rest rest_;
};

}  // namespace engine
