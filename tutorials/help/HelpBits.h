#pragma once
// Small components of the help screens' data.
// - BounceAnimation : engine::Component. A pointer released on its object without a drag fires the
//   "bounce" trigger of the object's AnimationController; a press only makes the object receive
//   the release.
// - AnimatorReset : engine::Component. Each time its object becomes active, rewinds the object's
//   AnimationController to its start pose (once the controller has woken).
// - MovieTest : engine::Component. Holds the raw image of its object, found at creation.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RawImage;
}  // namespace engine

namespace help {

class BounceAnimation : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData& e) override;
};

class AnimatorReset : public engine::Component {
protected:
  void OnEnable() override;
};

class MovieTest : public engine::Component {
public:
  engine::RawImage* image() const { return image_.Get(); }

protected:
  void Awake() override;

private:
  engine::Ref<engine::RawImage> image_;
};

}  // namespace help
