#pragma once
// ScratchFieldWindow: how a tapped colour, picture or animation field opens its editor window. The block
// editor screen sets the openers in its session (it owns the windows); the field asks for them with
// itself, the colour its window takes (the block's) and the window's place: 64 units of the
// workspace content above the field.
#include <functional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

class ScratchMatrix;
class ScratchAnimation;
class ScratchColor;

struct ScratchFieldWindowPlace {
  engine::Color colour;     // of the nearest ColorParent above the field
  engine::Vector3 position;  // world
};

class ScratchFieldWindow {
public:
  static ScratchFieldWindowPlace PlaceFor(const engine::Component& field);
};
