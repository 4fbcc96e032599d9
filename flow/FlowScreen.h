#pragma once
// The flow editor's screens for the app: the "flow" screen and the content of the hub's flow page.
#include "engine/scene/GameObject.h"

namespace flow {

inline constexpr const char* kScreenName = "flow";

// Registers the screen "flow" (built when it is loaded).
void RegisterFlowScreen();
// Builds the flow screen under a fresh canvas now (what the registered screen does).
void BuildFlowScreen();
// The hub's flow page: the saved programs as cards, newest first, after the new-program control;
// a card opens its program in the flow screen. Flow cards offer no sharing.
void BuildFlowProjectsPage(engine::GameObject* parent);

}  // namespace flow
