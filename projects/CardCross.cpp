#include "projects/CardCross.h"

#include "engine/routine/Tween.h"
#include "projects/Card.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace Zukiworks::Orrery {
namespace {
// The red disc is the target, so it is a whole tap target by itself.
constexpr float kCrossMm = kit::Size::TapMm + 1;
constexpr float kCrossInsetMm = 0.5f;
}  // namespace

void CardCross::Awake() {
  if (engine::RectTransform* cross = cross_.Get()) cross->SetLocalScale({0, 0, 0});
}

void CardCross::ShowCross(bool show) {
  engine::RectTransform* cross = cross_.Get();
  if (!cross) return;
  const float to = show ? 1.f : 0.f;
  engine::Tweens::Scale(cross->gameObject(), {to, to, to}, {.duration = kCrossSeconds, .ease = engine::Ease::QuadInOut});
}

void CardCross::DeleteProject() {
  if (auto* card = gameObject()->GetComponent<Card>()) card->DeleteProject();
}

CardCross* AddCardCross(const CardView& view, const CardCrossMaker& make) {
  engine::GameObject* card = view.root.Get();
  if (!card || !make) return nullptr;
  // Inside the card's corner: a card at the top of a scrolling list keeps its whole cross in view.
  auto cross = kit::Button(card, {.name = "Cross", .icon = "cross", .role = kit::Role::Quiet, .iconMm = kCrossMm, .tintIcon = false, .padMm = 0,
                                  .box = {.ignoreLayout = true},
                                  .place = {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .offsetMinMm = {-kCrossMm - kCrossInsetMm, -kCrossMm - kCrossInsetMm},
                                            .offsetMaxMm = {-kCrossInsetMm, -kCrossInsetMm}}});
  // Only the red disc shows; the button's own plate would cover the card's corner.
  engine::Color clear = kit::Palette::Card();
  clear.a = 0;
  cross.background->SetColor(clear);
  CardCross* component = make(card, cross.button->gameObject()->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>());
  if (component) kit::Bind(cross.button->onClick, component, &CardCross::DeleteProject);
  return component;
}

CardTemplate WithCross(CardTemplate base, CardCrossMaker make) {
  if (!make) return base;
  return [base = std::move(base), make = std::move(make)](engine::GameObject* parent) {
    CardView view = base(parent);
    AddCardCross(view, make);
    return view;
  };
}

}  // namespace Zukiworks::Orrery
