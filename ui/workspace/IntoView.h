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

// An extent along one axis (world units).
struct Span {
  float lo, hi;
};

// Of the moves along one axis within [slackLo, slackHi] (those that keep what must show in sight),
// the one that cuts the fewest of `boxes` at the edges of `shown` (partly in sight, partly out),
// then the one that holds the most of them whole inside `room` (what shows, less its margin), then
// the smallest. For a program larger than the view: each state whole or out of sight.
float FewestCut(const std::vector<Span>& boxes, Span room, Span shown, float slackLo, float slackHi);

// Moves `content` (a child whose parent frame turns world moves into local ones) by the part of
// `move` (world units) that `speed` (fraction per second) covers in this frame's delta time.
void SlideToward(engine::Transform& content, engine::Vector2 move, float speed);

}  // namespace workspace
