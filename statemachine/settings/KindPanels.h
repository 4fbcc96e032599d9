#pragma once
// The start-up step that gives every kind with panel rows its settings panel template.
#include "statemachine/elements/Catalogue.h"

// Puts the panel template of every kind that declares panel rows into the catalogue (main thread,
// at start-up, before any screen is built).
void InstallSettingsPanels();
