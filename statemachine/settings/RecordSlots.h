#pragma once
// The user-sound panel: the robot's eight sound slots, one of which the tile plays.
#include "statemachine/settings/PanelForm.h"

PanelForm UserSoundPanel();
