/*
 * Swaps an image's sprite by whether a module requirement is met, and turns or scales a model by
 * touch. Start keeps the original sprite before its first Refresh, which later configuration
 * events repeat.
 */
#include "ui/drawing/Grayer.h"

#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiInput.h"
#include "link/ZukiInterface.h"

void Grayer::Start() {
  if (auto* t = target.Get()) original_ = t->sprite();
  requirement_ = gameObject()->GetComponent<ModuleRequirement>();
  engine::Ref<Grayer> self = ref<Grayer>();
  subscription_ = ZukiInterface::ZukiConfigurationEvent.Subscribe([self](const auto&) {
    if (auto* g = self.Get()) g->Refresh();
  });
  Refresh();
}

void Grayer::Refresh() {
  auto* t = target.Get();
  if (!t) return;
  auto* r = requirement_.Get();
  // Without a requirement component the original sprite stays.
  t->SetSprite(!r || r->Meet() ? original_ : gray);
}

void SceneControl::Update() {
  const auto& touches = engine::UiInput::touches();
  if (touches.size() == 1) {
    engine::Vector2 d = touches[0].delta;
    // Multiplied on the left, so the drag turns about fixed axes, not the model's turned ones.
    transform().SetRotation(engine::Quaternion::Euler(-d.y, -d.x, 0) * transform().rotation());
    return;
  }
  if (touches.size() == 2) {
    float d = engine::Vector2::Distance(touches[0].position, touches[1].position);
    if (old_ > 0) {
      // Fingers going from 100 to 150 pixels apart scale by 1.5.
      engine::Vector3 s = transform().localScale();
      transform().SetLocalScale(s * (d / old_));
    }
    // A zero distance cannot be divided by next frame.
    old_ = d > 0 ? d : -1;
    return;
  }
  old_ = -1;
}
