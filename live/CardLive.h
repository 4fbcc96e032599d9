#pragma once
// CardLive : Zukiworks::Orrery::CardCross. What a live layout's card adds to the project library's
// card: the delete cross the hub shows on every card while its edit switch is on. A tap on the
// cross deletes the layout and its picture (the edit switch was the first, deliberate step).
// CardLiveFor<Hook> is the same card also answering the hub's interface `Hook`, which the hub
// calls for every card when its edit switch changes; the hub names the interface, so this
// library does not depend on the hub.
#include "projects/CardCross.h"

class CardLive : public Zukiworks::Orrery::CardCross {
public:
  using CardCross::CardCross;
};

template <class Hook>
class CardLiveFor final : public CardLive, public Hook {
public:
  using CardLive::CardLive;
  void ShowCross(bool show) override { CardLive::ShowCross(show); }
};
