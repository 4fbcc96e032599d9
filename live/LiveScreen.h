#pragma once
// The live panel's screens for the app: the "live" screen itself and the content of the hub's
// live projects page.
#include "engine/scene/GameObject.h"

namespace live {

inline constexpr const char* kScreenName = "live";

// Registers the screen "live" (built when it is loaded).
void RegisterLiveScreen();
// Builds the live screen under a fresh canvas now (what the registered screen does).
void BuildLiveScreen();
// The hub's live projects page under `parent`: the saved layouts as cards, newest first, with the
// new-layout control first; a card opens the live screen with its layout.
void BuildLiveProjectsPage(engine::GameObject* parent);

}  // namespace live
