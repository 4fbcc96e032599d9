/*
 * Hides the cross by scaling it to nothing on waking and tweens it between 0 and 1 on request;
 * deletion goes to the Card on the same object, if present.
 */
#include "live/CardLive.h"

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "projects/Card.h"

void CardLive::Awake() {
  if (engine::RectTransform* cross = cross_.Get()) cross->SetLocalScale({0, 0, 0});
}

void CardLive::ShowCross(bool show) {
  engine::RectTransform* cross = cross_.Get();
  if (!cross) return;
  const float to = show ? 1.f : 0.f;
  engine::Tweens::Scale(cross->gameObject(), {to, to, to}, {.duration = kCrossSeconds, .ease = engine::Ease::QuadInOut});
}

void CardLive::DeleteProject() {
  if (auto* card = gameObject()->GetComponent<Zukiworks::Orrery::Card>()) card->DeleteProject();
}
