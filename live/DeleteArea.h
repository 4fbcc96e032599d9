#pragma once
// DeleteArea : engine::Component. Marks a region (the live screen's component menu) where a
// dragged control is deleted when it is let go.
#include "engine/scene/Component.h"

class DeleteArea : public engine::Component {};
