#pragma once
// LivePreview: the picture of a layout beside its file ("<file>.png"): the screen drawn offscreen
// with the menu and the bar hidden, cut to the grid's rectangle. A grid that scrolls past its view
// is pictured whole: for the drawing only, its view stops clipping and is scaled into the workspace.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

struct LivePreviewFrame {
  engine::RectTransform* zoom = nullptr;             // the grid's view, scaled and moved for the picture
  engine::RectMask* clip = nullptr;                  // the view's clip, off for the picture
  const engine::RectTransform* workspace = nullptr;  // the area the whole grid is fitted into
};

struct LivePreview {
  // Writes the preview for the layout at `projectPath`; false (logged, nothing written) when the
  // screen cannot be drawn offscreen or the file cannot be written. The frame is as it was after.
  static bool Write(const std::string& projectPath, const engine::RectTransform& grid,
                    const std::vector<engine::GameObject*>& hide, const LivePreviewFrame& frame = {});
};
