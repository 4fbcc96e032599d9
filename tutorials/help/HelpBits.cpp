/*
 * Ties small reactions to an object's life and pointer events; the partner component is looked up
 * on the same object, and without an AnimationController nothing happens.
 */
#include "tutorials/help/HelpBits.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "tutorials/help/AnimationController.h"

namespace help {

void BounceAnimation::OnPointerUp(engine::PointerEventData& e) {
  if (e.dragging) return;  // the end of a drag is no tap
  engine::GameObject* over = e.pointerCurrentRaycast.object();
  bool onObject = false;
  // The hit may be a child of this object, so the walk climbs the parents; a release over nothing
  // leaves onObject false.
  for (engine::GameObject* o = over; o && !onObject; o = o->parent()) onObject = o == gameObject();
  if (!onObject) return;
  if (auto* animator = GetComponent<AnimationController>()) animator->SetTrigger("bounce");
}

void AnimatorReset::OnEnable() {
  if (auto* animator = GetComponent<AnimationController>(); animator && animator->initialised()) animator->Rewind();
}

void MovieTest::Awake() { image_ = engine::Ref<engine::RawImage>(GetComponent<engine::RawImage>()); }

}  // namespace help
