/*
 * Draws the screen offscreen, cuts out the grid's rectangle and stores it as a PNG beside the
 * project. Write saves the view's scale, position and clip state, changes them for the drawing and
 * puts them back before it looks at the result, so a failed drawing also leaves the view as it
 * was.
 */
#include "live/LivePreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransformUtility.h"
#include "live/ProjectLiveXml.h"
#include "editor/Preview.h"

namespace {

// Scales the view so the whole grid fits the workspace (never up) and centres it there.
void FitWhole(const engine::RectTransform& grid, const LivePreviewFrame& frame) {
  const engine::Rect room = engine::RectTransformUtility::ScreenBounds(*frame.workspace, nullptr);
  engine::Rect box = engine::RectTransformUtility::ScreenBounds(grid, nullptr);
  if (box.width <= 0 || box.height <= 0) return;
  // A grid already inside the workspace, give or take half a unit, keeps its scale and place.
  if (box.xMin() >= room.xMin() - 0.5f && box.yMin() >= room.yMin() - 0.5f && box.xMax() <= room.xMax() + 0.5f &&
      box.yMax() <= room.yMax() + 0.5f)
    return;
  // A grid of 1000 x 500 in a room of 800 x 600 gives min(1, 0.8, 1.2) = 0.8. The 1 stops a small
  // grid lying off the edge from being enlarged; it is only moved.
  const float k = std::min({1.0f, room.width / box.width, room.height / box.height});
  const engine::Vector3 s = frame.zoom->localScale();
  frame.zoom->SetLocalScale({s.x * k, s.y * k, s.z});
  // Measured again because scaling about the pivot can shift the grid's centre.
  box = engine::RectTransformUtility::ScreenBounds(grid, nullptr);
  const auto* parent = dynamic_cast<const engine::RectTransform*>(frame.zoom->parent());
  if (!parent) return;
  // Both centres are converted to the parent's local space, the one localPosition is in, so their
  // difference can be added to it directly.
  const auto from = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, box.center(), nullptr);
  const auto to = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, room.center(), nullptr);
  if (!from || !to) return;
  const engine::Vector3 p = frame.zoom->localPosition();
  frame.zoom->SetLocalPosition({p.x + to->x - from->x, p.y + to->y - from->y, p.z});
}

}  // namespace

bool LivePreview::Write(const std::string& projectPath, const engine::RectTransform& grid,
                        const std::vector<engine::GameObject*>& hide, const LivePreviewFrame& frame) {
  // Fitting needs both the view and the workspace; with either null the grid is pictured where it
  // stands.
  const bool framed = frame.zoom && frame.workspace;
  const engine::Vector3 scale = framed ? frame.zoom->localScale() : engine::Vector3{};
  const engine::Vector3 at = framed ? frame.zoom->localPosition() : engine::Vector3{};
  const bool clipped = frame.clip && frame.clip->enabled();
  if (clipped) frame.clip->SetEnabled(false);
  if (framed) FitWhole(grid, frame);
  // Taken after the fit and before the restore, so the rectangle matches the grid as drawn.
  const engine::Rect box = engine::RectTransformUtility::ScreenBounds(grid, nullptr);
  const auto screen = editor::DrawScreenWithout(hide, engine::Color{0, 0, 0, 0});
  if (framed) {
    frame.zoom->SetLocalScale(scale);
    frame.zoom->SetLocalPosition(at);
  }
  // Only a clip that was on is switched back on.
  if (clipped) frame.clip->SetEnabled(true);
  if (!screen) {
    engine::Log::Warning("live: no preview for " + projectPath + ": the screen cannot be drawn offscreen");
    return false;
  }
  const engine::Bitmap cut = editor::CutScreen(*screen, box.xMin(), box.yMin(), box.xMax(), box.yMax());
  const std::string path = ProjectLiveXml::Format().PreviewPath(projectPath);
  // An empty cut ends the test early, so nothing is encoded or written for it.
  if (cut.empty() || !engine::Storage::WriteFileAtomic(path, engine::ImageCodec::EncodePng(cut))) {
    engine::Log::Warning("live: preview " + path + " not written");
    return false;
  }
  return true;
}
