#pragma once
// The loop node's panel: its repeat count, "∞" past 10 (stored as -1); the settings panel class
// builds it like a kind's, for the loop's LoopDataHolder.
#include "statemachine/elements/PanelForm.h"

const PanelForm& LoopPanelForm();
