#pragma once
// The live panel's screens for the app: the "live" screen itself and the content of the hub's
// live projects page.
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "live/CardLive.h"

namespace live {

inline constexpr const char* kScreenName = "live";

// Registers the screen "live" (built when it is loaded).
void RegisterLiveScreen();
// Builds the live screen under a fresh canvas now (what the registered screen does).
void BuildLiveScreen();
// Adds a layout card's CardLive to its card, with the card's cross.
using CardLiveMaker = std::function<CardLive*(engine::GameObject* card, engine::Ref<engine::RectTransform> cross)>;

// The hub's live projects page under `parent`: the saved layouts as cards, newest first, with the
// new-layout control first; a card opens the live screen with its layout; every card has a
// delete cross (hidden until ShowCross), and a button opens the introduction pages.
void BuildLiveProjectsPage(engine::GameObject* parent, const CardLiveMaker& makeCard);
inline void BuildLiveProjectsPage(engine::GameObject* parent) {
  BuildLiveProjectsPage(parent, [](engine::GameObject* card, engine::Ref<engine::RectTransform> cross) {
    return card->AddComponent<CardLive>(std::move(cross));
  });
}
// The same page whose cards answer the hub's card interface `Hook` (its ShowCross).
template <class Hook>
void BuildLiveProjectsPageFor(engine::GameObject* parent) {
  BuildLiveProjectsPage(parent, [](engine::GameObject* card, engine::Ref<engine::RectTransform> cross) -> CardLive* {
    return card->AddComponent<CardLiveFor<Hook>>(std::move(cross));
  });
}

}  // namespace live
