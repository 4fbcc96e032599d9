/*
 * Runs a bubble from SetHint until its end: Update keeps it at its target and removes it once the
 * target goes, while a HintKiller on the target calls Kill on a tap.
 */
#include "tutorials/help/Hint.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace help {

void Hint::SetHint(const std::string& text, float width, float height, float x, float y, engine::Vector2 offset,
                   engine::RectTransform* target) {
  if (auto* label = view_.label.Get()) label->SetText(text);
  if (auto* window = view_.window.Get()) {
    window->SetSizeDelta({width, height});
    window->SetPivot({x, y});
    window->SetAnchoredPosition({0, 0});
  }
  offset_ = offset;
  target_ = engine::Ref<engine::RectTransform>(target);
  // Without a target no killer is made, and the next Update removes the bubble.
  if (target) target->gameObject()->AddComponent<HintKiller>(ref<Hint>());
}

void Hint::Kill() { engine::Destroy(gameObject()); }

void Hint::Update() {
  engine::RectTransform* target = target_.Get();
  if (!target || target->gameObject()->IsDestroying()) {
    Kill();
    return;
  }
  // First onto the target in world space, then the offset in local units, so it scales with the
  // bubble's parent.
  transform().SetPosition(target->position());
  transform().SetLocalPosition(transform().localPosition() + engine::Vector3{offset_.x, offset_.y, 0});
}

void HintKiller::OnPointerClick(engine::PointerEventData&) {
  if (Hint* h = hint_.Get()) h->Kill();
  engine::Destroy(this);
}

void HintController::AddHint(const std::string&, float, float, float, float, engine::Vector2, engine::RectTransform*) {}

}  // namespace help
