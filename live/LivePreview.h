#pragma once
// LivePreview: the picture of a layout beside its file ("<file>.png"): the screen drawn offscreen
// with the menu and the bar hidden, cut to the grid's rectangle.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

struct LivePreview {
  // Writes the preview for the layout at `projectPath`; false (logged, nothing written) when the
  // screen cannot be drawn offscreen or the file cannot be written.
  static bool Write(const std::string& projectPath, const engine::RectTransform& grid,
                    const std::vector<engine::GameObject*>& hide);
};
