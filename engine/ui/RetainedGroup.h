#pragma once
// RetainedGroup : Component — marks its object's subtree as one picture to the renderer: the items
// the subtree draws carry the object's id and screen pivot (DrawItem::group, groupOrigin), so a
// renderer may draw them once into a picture and, while they draw the same relative to that pivot
// (the object only moves), blend the picture at the new place instead of drawing them again. A
// group inside another draws as part of the outer one. Nothing else about drawing or hits changes.
#include "engine/scene/Component.h"

namespace engine {

class RetainedGroup : public Component {};

}  // namespace engine
