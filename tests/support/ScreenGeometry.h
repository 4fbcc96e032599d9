#pragma once
// Where an object shows on the screen, for the screen tests: its rectangle in screen pixels
// (y up), cut by every active mask above it, and its path for messages.
#include <optional>
#include <string>

#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"

namespace testsupport {

// The object's screen rectangle clipped by its masks; empty when it has no rectangle or is clipped away.
std::optional<engine::Rect> VisibleScreenRect(const engine::GameObject& object);
// The object's whole box in world units, shown or not (empty when it has no rectangle).
engine::Rect WorldRect(const engine::GameObject& object);
// "Root/Child/Grandchild".
std::string PathOf(const engine::GameObject& object);

}  // namespace testsupport
