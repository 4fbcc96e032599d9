#pragma once
// workspace::IntoView and SlideToward: how an editor's workspace brings what runs into sight. The
// view slides only as far as it takes (a program that fits stays where the child put it) and
// glides there over a few frames rather than jumping. Serves both editors; it knows no editor.
#include <vector>

#include "engine/core/Vector.h"

namespace engine {
class Transform;
}

namespace workspace {

// The smallest move (world units) that brings `shown` whole into `room`, per axis; on an axis where
// `shown` is larger than `room` it is centred instead.
engine::Vector2 IntoView(const engine::Rect& shown, const engine::Rect& room);

// How far (world units, never negative) `shown` must move right so that none of its boxes lies
// under `cover` or within `margin` of its right edge; 0 when none is covered.
float ClearOf(const std::vector<engine::Rect>& shown, const engine::Rect& cover, float margin);

// Moves `content` (a child whose parent frame turns world moves into local ones) by the part of
// `move` (world units) that `speed` (fraction per second) covers in this frame's delta time.
void SlideToward(engine::Transform& content, engine::Vector2 move, float speed);

}  // namespace workspace
