#pragma once
// ScaleDrawList: a draw list made in screen pixels, moved into the pixels of a picture `scale`
// times the screen's size (a window smaller or larger than the device it stands for).
//
// Everything the renderer places is scaled about the bottom-left origin: vertex positions, clips,
// text runs (origin, size, advance, line height), the pivot texts turn about and the point a retained group moves with. Texts are then
// rasterized and vector pictures rendered at the size they show in the picture, so nothing is
// drawn large and scaled down a second time. Texture coordinates and colours stay.
#include "engine/ui/DrawList.h"

namespace engine {

// In place; a scale of 1 (or one that is not a positive finite number) leaves the list alone.
void ScaleDrawList(DrawList& list, float scale);

}  // namespace engine
