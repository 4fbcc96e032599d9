#pragma once
// Zukiworks::Orrery::CardCross : engine::Component. The delete cross of a project card, which a hub
// page shows on every card while its edit switch is on; a tap on the cross deletes the project
// (the edit switch was the first, deliberate step). CardCrossFor<Hook> is the same cross also
// answering the hub's interface `Hook`, which the hub calls for every card when its switch changes;
// the page's builder names the interface, so the library does not depend on the hub.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "projects/CardView.h"

namespace Zukiworks::Orrery {

class CardCross : public engine::Component {
public:
  static constexpr double kCrossSeconds = 0.2;

  explicit CardCross(engine::Ref<engine::RectTransform> cross) : cross_(std::move(cross)) {}

  // A 0.2 s quadratic ease-in-out of the cross's scale to 1 (show) or 0 from where it is.
  void ShowCross(bool show);
  // Bound to the cross: the card (Card, on the same object) deletes the project and shrinks away.
  void DeleteProject();
  engine::RectTransform* cross() const { return cross_.Get(); }

protected:
  // Awake: the cross starts hidden.
  void Awake() override;

private:
  engine::Ref<engine::RectTransform> cross_;
};

template <class Hook>
class CardCrossFor final : public CardCross, public Hook {
public:
  using CardCross::CardCross;
  void ShowCross(bool show) override { CardCross::ShowCross(show); }

protected:
  // Awake: a hub whose switch tells its state (`Hook::crossesShown`) and has it on shows the cross at once.
  void Awake() override {
    CardCross::Awake();
    if constexpr (requires { Hook::crossesShown; })
      if (Hook::crossesShown && cross()) cross()->SetLocalScale({1, 1, 1});
  }
};

// Adds the cross's component to a card (`card` is the card's root, `cross` the cross button's).
using CardCrossMaker = std::function<CardCross*(engine::GameObject* card, engine::Ref<engine::RectTransform> cross)>;

// A maker of crosses that answer the hub's interface `Hook`.
template <class Hook>
CardCrossMaker CrossFor() {
  return [](engine::GameObject* card, engine::Ref<engine::RectTransform> cross) -> CardCross* {
    return card->AddComponent<CardCrossFor<Hook>>(std::move(cross));
  };
}

// Puts the cross button on the card's top right corner (over its edge, only the red disc showing),
// adds its component with `make` and binds the button to it; the component, or null without `make`.
CardCross* AddCardCross(const CardView& view, const CardCrossMaker& make);

// A card template whose cards carry a cross made by `make` (`base` unchanged without one).
CardTemplate WithCross(CardTemplate base, CardCrossMaker make);

}  // namespace Zukiworks::Orrery
