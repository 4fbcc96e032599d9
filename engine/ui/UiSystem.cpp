#include "engine/ui/UiSystem.h"

#include <cmath>
#include <vector>

#include "engine/scene/FrameLoop.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiInput.h"

namespace engine {

void UiSystem::Install() {
  static std::vector<Subscription> hooks;
  if (!hooks.empty()) return;
  hooks.push_back(FrameLoop::AddHook(FramePhase::Input, [] { EventSystem::current().Process(); }));
  hooks.push_back(FrameLoop::AddHook(FramePhase::Scalers, [] { CanvasScaler::UpdateAll(); }));
  hooks.push_back(FrameLoop::AddHook(FramePhase::Layout, [] { LayoutRebuilder::RunPendingPass(); }));
}

void UiSystem::BuildDrawList(DrawList& out) {
  out.Clear();
  for (Canvas* unit : SortedCanvasUnits())
    WalkCanvasUnit(*unit, [&out](Graphic& g, const DrawContext& ctx) {
      // A graphic whose rectangle lies wholly outside its masks shows nothing: leaving it out keeps
      // what moves there (a page slid away, its models pulsing) from making a frame count as changed.
      // The walk's poses round differently from Transform's in the last bits: a hair of slack.
      if (ctx.clipped)
        if (auto* rect = g.gameObject()->rectTransform<RectTransform>()) {
          const WorldPose& a = ctx.pose;
          const Rect r = rect->rect();
          float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
          for (Vector3 corner : {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMax(), r.yMin(), 0}, Vector3{r.xMax(), r.yMax(), 0},
                                 Vector3{r.xMin(), r.yMax(), 0}}) {
            const Vector2 p = RectTransformUtility::WorldToScreenPoint(ctx.camera, a.Apply(corner));
            x0 = std::fmin(x0, p.x), y0 = std::fmin(y0, p.y), x1 = std::fmax(x1, p.x), y1 = std::fmax(y1, p.y);
          }
          constexpr float kSlack = 0.01f;
          if (x0 >= ctx.clip.xMax() + kSlack || x1 <= ctx.clip.xMin() - kSlack || y0 >= ctx.clip.yMax() + kSlack ||
              y1 <= ctx.clip.yMin() - kSlack)
            return;
        }
      g.AppendDrawItems(out, ctx);
    });
}

void UiSystem::Reset() {
  EventSystem::current().Reset();
  UiInput::Reset();
  LayoutRebuilder::Reset();
}

}  // namespace engine
