#include "live/LivePreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransformUtility.h"
#include "live/ProjectLiveXml.h"
#include "editor/Preview.h"

bool LivePreview::Write(const std::string& projectPath, const engine::RectTransform& grid,
                        const std::vector<engine::GameObject*>& hide) {
  const auto screen = editor::DrawScreenWithout(hide, engine::Color{0, 0, 0, 0});
  if (!screen) {
    engine::Log::Warning("live: no preview for " + projectPath + ": the screen cannot be drawn offscreen");
    return false;
  }
  const engine::Rect box = engine::RectTransformUtility::ScreenBounds(grid, nullptr);
  const engine::Bitmap cut = editor::CutScreen(*screen, box.xMin(), box.yMin(), box.xMax(), box.yMax());
  const std::string path = ProjectLiveXml::Format().PreviewPath(projectPath);
  if (cut.empty() || !engine::Storage::WriteFileAtomic(path, engine::ImageCodec::EncodePng(cut))) {
    engine::Log::Warning("live: preview " + path + " not written");
    return false;
  }
  return true;
}
