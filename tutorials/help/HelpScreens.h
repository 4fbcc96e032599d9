#pragma once
// Where a child meets the help: two buttons on the hub's state-machine page open the picture
// slideshow (over the hub) and the glossary screen; the glossary's own button plays the long
// picture story over it. Each help shown is reported to analytics (HelpTracker, main menu).
#include "engine/scene/GameObject.h"

namespace help {

inline constexpr const char* kGlossaryScreen = "glossary";

// Registers the screen "glossary" (built when it is loaded).
void RegisterHelpScreens();
void BuildGlossaryScreen();
// The help and glossary buttons, one above the other in the bottom-right corner of `page` (a hub
// page's content).
void BuildHelpButtons(engine::GameObject* page);
// The short slideshow over the current screen; it closes itself after its last page.
engine::GameObject* OpenStory();
// The long picture story with its chapters over the current screen; closed when it is finished.
engine::GameObject* OpenPictureStory();

}  // namespace help
