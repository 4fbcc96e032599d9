#pragma once
// CardLive : engine::Component. What a live layout's card adds to the project library's card:
// the delete cross the hub shows on every card while its edit switch is on. A tap on the cross
// deletes the layout and its picture (the edit switch was the first, deliberate step).
// CardLiveFor<Hook> is the same card also answering the hub's interface `Hook`, which the hub
// calls for every card when its edit switch changes; the hub names the interface, so this
// library does not depend on the hub.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class CardLive : public engine::Component {
public:
  static constexpr double kCrossSeconds = 0.2;

  explicit CardLive(engine::Ref<engine::RectTransform> cross) : cross_(std::move(cross)) {}

  // A 0.2 s quadratic ease-in-out of the cross's scale to 1 (show) or 0 from where it is.
  void ShowCross(bool show);
  // Bound to the cross: the library card deletes the layout and shrinks away.
  void DeleteProject();

protected:
  // Awake: the cross starts hidden.
  void Awake() override;

private:
  engine::Ref<engine::RectTransform> cross_;
};

template <class Hook>
class CardLiveFor final : public CardLive, public Hook {
public:
  using CardLive::CardLive;
  void ShowCross(bool show) override { CardLive::ShowCross(show); }
};
