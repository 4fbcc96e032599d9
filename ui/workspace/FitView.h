#pragma once
// workspace::FitView and GlideView: how an editor brings a group of things (a program, a state and
// its neighbours) whole into the room a drawer or a panel leaves. The view slides the smallest way
// and zooms out only when the group is larger than the room, never past the editor's smallest
// scale and never in. The glide tweens the content's position and scale together, so a pan that
// stops the position's glide takes the view from where it stands. Serves every editor; it knows none.
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

namespace workspace {

// Where an editor's content stands: its uniform local scale and its world position (the point its
// scale is about).
struct View {
  float scale = 1;
  engine::Vector3 position;
};

// Which end of a group larger than the room stays in it, on one axis: the low end (left, bottom),
// the high end (right, top), or neither (centred).
enum class Overflow { Centre, Low, High };

// The view that shows `shown` (world units, with the content at `now`) whole in `room`: zoomed out
// as far as it takes, but not below `smallest`, then moved the smallest way (as IntoView). On an
// axis where even the smallest scale leaves `shown` larger than `room`, `x` and `y` say which end
// stays in the room (what lies left stays clear of a drawer on the left).
View FitView(const engine::Rect& shown, const engine::Rect& room, View now, float smallest, Overflow x = Overflow::Centre,
             Overflow y = Overflow::Centre);

// Where `shown` (world units, with the content at `from`) stands once the content is at `to`.
engine::Rect Refit(const engine::Rect& shown, View from, View to);

// `content`'s view now.
View ViewOf(const engine::GameObject& content);
// Whether two views are the same to the pixel (and the scale to a thousandth).
bool SameView(View a, View b);

// Glides `content` to `to` over `seconds` (quadratic in and out): position and scale alike.
void GlideView(engine::GameObject& content, View to, double seconds);
// Whether a glide (of the position or the scale, by anyone) moves `content` now.
bool ViewGliding(const engine::GameObject& content);

}  // namespace workspace
