#pragma once
// Where a tutorial's drop target goes on the screen it runs on: a place given on a design grid
// (x from -400 to 400, y from -300 to 300) is mapped onto the part of the workspace the child can
// see and drop on: right of the dock's panel, below the top bar and above the caption.
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"

namespace tutorials {

// Moves `target` (world position) to the design place `design`; nothing without a workspace.
void PlaceOnView(engine::GameObject* target, engine::Vector2 design);
// The middle of that part of the workspace (world position); none without a workspace.
std::optional<engine::Vector3> ViewCentre();

}  // namespace tutorials
