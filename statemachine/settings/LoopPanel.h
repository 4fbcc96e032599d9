#pragma once
// The loop node's panel: its repeat count, "∞" past 10 (stored as -1). The editor builds it with
// BuildFieldPanel(LoopPanelSpec(), popup) and hands it the loop's LoopDataHolder.
#include "statemachine/settings/PanelSpec.h"

const PanelSpec& LoopPanelSpec();
