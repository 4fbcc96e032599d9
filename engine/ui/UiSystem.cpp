#include "engine/ui/UiSystem.h"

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
      if (ctx.clipped)
        if (auto* rect = g.gameObject()->rectTransform<RectTransform>()) {
          const Rect b = RectTransformUtility::ScreenBounds(*rect, ctx.camera);
          if (b.xMin() >= ctx.clip.xMax() || b.xMax() <= ctx.clip.xMin() || b.yMin() >= ctx.clip.yMax() || b.yMax() <= ctx.clip.yMin())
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
