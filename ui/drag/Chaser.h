#pragma once
// Chaser : engine::Component. A visible card that follows a placeholder in a grid layout, gliding
// for a second when the placeholders move (a card was deleted). PointerUpFix : engine::Component
// releases presses and drags when the app loses focus.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class Chaser : public engine::Component {
public:
  engine::Ref<engine::RectTransform> target;
  float chaseTime = 0;  // seconds of gliding left

  // Called when a card is deleted: the others glide for 1 s, the own placeholder goes and this
  // follower switches itself off.
  void DestroyTarget();

protected:
  // Start: moves up to the grandparent, out of the list that holds its target.
  void Start() override;
  void LateUpdate() override;

private:
  engine::Vector3 position_;
  bool chase_ = false;
};

class PointerUpFix : public engine::Component {
protected:
  void OnApplicationFocus(bool focused) override;
};
