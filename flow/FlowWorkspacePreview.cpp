// FlowWorkspace's preview: the whole program framed for the picture saved beside its file.
#include "flow/FlowWorkspace.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Offscreen.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransformUtility.h"
#include "flow/FlowDock.h"
#include "flow/FlowProjectXml.h"
#include "flow/OrreryProject.h"
#include "handover/Handover.h"
#include "link/ZukiInterface.h"
#include "ui/drawing/PolygonLine.h"
#include "editor/Preview.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Theme.h"

namespace flow {

using engine::GameObject;
using engine::Vector2;

// Frames the whole program in the workspace, draws the screen offscreen and writes a square cut of
// it as a JPEG. WritePreview takes the bounds, keeps the view's position and scale, lets
// FrameDrawing change both, and restores them whether or not the drawing succeeds. The box of the
// states, in drawing units, serves both the framing and the cut.
std::pair<Vector2, Vector2> FlowWorkspace::Bounds() const {
  Vector2 lo{0, 0}, hi{0, 0};
  bool first = true;
  for (const auto& s : program_->states()) {
    const Vector2 c = s->position + s->body.centre;
    const Vector2 r{s->body.radius + 10, s->body.radius + 10};
    // The first state replaces the starting zeros, which would otherwise stretch the box to the
    // origin. With no states both corners stay at (0, 0).
    lo = first ? c - r : Vector2{std::min(lo.x, c.x - r.x), std::min(lo.y, c.y - r.y)};
    hi = first ? c + r : Vector2{std::max(hi.x, c.x + r.x), std::max(hi.y, c.y + r.y)};
    first = false;
  }
  return {lo, hi};
}

void FlowWorkspace::FrameDrawing(Vector2 lo, Vector2 hi) {
  engine::RectTransform* c = view_.container.Get();
  auto* view = c ? dynamic_cast<engine::RectTransform*>(c->parent()) : nullptr;
  auto* area = gameObject()->rectTransform<engine::RectTransform>();
  if (!view || !area) return;
  // Measured at scale 1, so the fit does not depend on the current zoom.
  view->SetLocalScale({1, 1, 1});
  const engine::Vector3 a = c->TransformPoint(engine::Vector3(lo)), b = c->TransformPoint(engine::Vector3(hi));
  const engine::Rect box = area->rect();
  const engine::Vector3 s = area->lossyScale();
  const float w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
  // The tighter side decides: an area of 800 by 600 and a drawing of 1600 by 900 give 0.5 and
  // 0.67, so 0.5. The cap of 1 keeps a small drawing from being enlarged, and a side of zero
  // length is not divided by.
  const float fit = std::min({1.0f, w > 0 ? box.width * s.x / w : 1.0f, h > 0 ? box.height * s.y / h : 1.0f});
  view->SetLocalScale({fit, fit, fit});
  // Taken after the new scale is set, because scaling can move the drawing's middle.
  const engine::Vector3 middle = c->TransformPoint(engine::Vector3((lo + hi) * 0.5f));
  const engine::Vector3 centre = area->TransformPoint(engine::Vector3(box.center()));
  view->SetPosition(view->position() + engine::Vector3{centre.x - middle.x, centre.y - middle.y, 0});
}

void FlowWorkspace::WritePreview(const std::string& projectPath) {
  // The whole program is framed for the picture, whatever the child's zoom and scroll; the view
  // goes back afterwards.
  const auto [lo, hi] = Bounds();
  engine::RectTransform* view = view_.container ? dynamic_cast<engine::RectTransform*>(view_.container.Get()->parent()) : nullptr;
  const engine::Vector3 keptPosition = view ? view->localPosition() : engine::Vector3{};
  const engine::Vector3 keptScale = view ? view->localScale() : engine::Vector3{1, 1, 1};
  auto restore = [&] {
    if (!view) return;
    view->SetLocalScale(keptScale);
    view->SetLocalPosition(keptPosition);
  };
  FrameDrawing(lo, hi);
  const auto screen = editor::DrawScreenWithout(view_.hideOnPreview, kit::Tint::FlowWorkspace);
  const std::string path = FlowProjectXml::Format().PreviewPath(projectPath);
  if (!screen) {
    engine::Log::Warning("Flow preview " + path + " not written: the screen cannot be drawn offscreen");
    restore();
    return;
  }
  // The bounds of the states, with a margin, cut from the screen (at least 256 units square).
  const Vector2 centre = (lo + hi) * 0.5f;
  // The longer side sets the square: bounds of 600 by 200 give half = 300.
  const float half = std::max({(hi.x - lo.x) / 2, (hi.y - lo.y) / 2, 128.0f});
  // The corners have to be projected before restore(), while the view still stands as it did in
  // the picture.
  const Vector2 a = ToScreen(centre - Vector2{half, half}), b = ToScreen(centre + Vector2{half, half});
  restore();
  // Sorted by min and max, so the cut does not depend on which way the screen's axes run.
  const engine::Bitmap cut = editor::CutScreen(*screen, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  // An empty cut is not encoded, and a failed write ends in a warning without telling the caller.
  if (cut.empty() || !engine::Storage::WriteFileAtomic(path, engine::ImageCodec::EncodeJpeg(cut)))
    engine::Log::Warning("Flow preview " + path + " not written");
}

}  // namespace flow
