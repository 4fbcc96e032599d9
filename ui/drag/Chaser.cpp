#include "ui/drag/Chaser.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

void Chaser::Start() {
  if (auto* p = gameObject()->parent())
    if (auto* gp = p->parent()) gameObject()->SetParent(gp, true);
}

void Chaser::LateUpdate() {
  auto* t = target.Get();
  if (!t) return;
  engine::Vector3 goal = t->position();
  if (!chase_) {
    position_ = goal;
    chase_ = true;
  }
  if (chaseTime > 0) {
    position_ = position_ + (goal - position_) * 0.1f;
    chaseTime -= engine::Time::DeltaTime();
  } else {
    position_ = goal;
  }
  transform().SetPosition(position_);
  if (auto* own = gameObject()->rectTransform<engine::RectTransform>()) own->SetSizeDelta(t->sizeDelta());
}

void Chaser::DestroyTarget() {
  for (Chaser* other : engine::Scene::FindObjectsOfType<Chaser>())
    if (other != this) other->chaseTime = 1;
  if (auto* t = target.Get()) engine::Destroy(t->gameObject());
  SetEnabled(false);
}

// The input module already releases every open pointer before the focus hooks run; nothing is
// left for this component to do, and it stays for the templates that add it.
void PointerUpFix::OnApplicationFocus(bool) {}
