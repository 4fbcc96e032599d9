#include "live/LivePreview.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Offscreen.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransformUtility.h"
#include "live/ProjectLiveXml.h"

bool LivePreview::Write(const std::string& projectPath, const engine::RectTransform& grid,
                        const std::vector<engine::GameObject*>& hide) {
  std::vector<engine::GameObject*> hidden;
  for (engine::GameObject* o : hide)
    if (o && o->activeSelf()) {
      o->SetActive(false);
      hidden.push_back(o);
    }
  auto screen = engine::Offscreen::RenderScreen(engine::Color{0, 0, 0, 0});
  for (engine::GameObject* o : hidden) o->SetActive(true);
  if (!screen || screen->empty()) {
    engine::Log::Warning("live: no preview for " + projectPath + ": the screen cannot be drawn offscreen");
    return false;
  }
  const engine::Rect box = engine::RectTransformUtility::ScreenBounds(grid, nullptr);
  const int x0 = std::clamp(static_cast<int>(std::floor(box.xMin())), 0, screen->width);
  const int y0 = std::clamp(static_cast<int>(std::floor(box.yMin())), 0, screen->height);
  const int x1 = std::clamp(static_cast<int>(std::ceil(box.xMax())), x0, screen->width);
  const int y1 = std::clamp(static_cast<int>(std::ceil(box.yMax())), y0, screen->height);
  engine::Bitmap cut(x1 - x0, y1 - y0);
  for (int y = 0; y < cut.height; ++y)
    for (int x = 0; x < cut.width; ++x) cut.Set(x, cut.height - 1 - y, screen->AtScreen(x0 + x, y0 + y));
  const std::string path = ProjectLiveXml::Format().PreviewPath(projectPath);
  if (cut.empty() || !engine::Storage::WriteFileAtomic(path, engine::ImageCodec::EncodePng(cut))) {
    engine::Log::Warning("live: preview " + path + " not written");
    return false;
  }
  return true;
}
