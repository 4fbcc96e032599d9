#pragma once
// The colour wheel as the panels show it: the wheel picture filling `area` with a knob as its
// handle. Returns the wheel; its handle is set.
#include "engine/scene/GameObject.h"
#include "ui/widgets/ColorWheel.h"

ColorWheel* BuildColorWheel(engine::GameObject* area);
