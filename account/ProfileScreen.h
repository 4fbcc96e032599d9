#pragma once
// The account pop-up and the app's entry points into the account subsystem. The hub (app/) links
// account/ and calls these; account/ never includes app/.
#include "account/Profile.h"
#include "account/ZukiAnalytics.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/kit/Build.h"

namespace Zukiworks::User {

// A profile button (a figure above the word "Profile") for the end of the hub's tab bar, sized by
// `box`; a tap opens the account pop-up over the current screen.
engine::Button* BuildProfileButton(engine::GameObject* parent, const kit::Box& box = kit::Fixed(22, kit::Size::TapMm));

// Opens the account pop-up on its start screen, building it over the current screen first when it
// is not there; the pop-up is the screen's and goes with it.
Profile* OpenProfile();
// Builds the pop-up with every flow, hidden (its stack empty).
Profile* BuildProfile();

// Registers the competition screen as "marathon".
void RegisterAccountScreens();

// At start-up, once: the signed-in user (with its quick login) and the analytics recorder (which
// loads its queue and records the app's start).
void StartAccountServices(const ZukiAnalyticsDef& analytics = {});

}  // namespace Zukiworks::User
