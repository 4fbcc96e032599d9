#pragma once
// TriggerCreator (component): a one-shot maker of a trigger tile, as the tutorials place one: a
// press shows its shadow, a drag shows the new tile on the nearest arrow within 50 units, and the
// release leaves the tile there (or, far from every arrow, makes none); the creator then goes.
// It keeps the arrows' rules (two tiles an arrow, no twins, one use of a module per state) unless
// `ignoreRules` is set, which a tutorial step may ask for.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class Transition;
class TriggerTile;

class TriggerCreator : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
public:
  static constexpr float kSnapDistance = 50;

  engine::Template trigger;  // the trigger tile to make
  engine::Ref<engine::GameObject> shadow;
  bool ignoreRules = false;

  // The arrow the tile would join at the world point `p`, or null.
  Transition* Nearest(engine::Vector3 p) const;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

protected:
  // Start: the tile is made (not on an arrow yet, hidden).
  void Start() override;
  void OnDestroy() override;

private:
  void AnimateShadow(bool show);
  engine::Ref<TriggerTile> tile_;
};
