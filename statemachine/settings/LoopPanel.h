#pragma once
// The loop node's panel: its repeat count, "∞" past 10 (stored as -1). The editor builds it with
// BuildFieldPanel(LoopPanelForm(), popup) and hands it the loop's LoopDataHolder.
#include "statemachine/settings/PanelForm.h"

const PanelForm& LoopPanelForm();
