#include "engine/ui/UiSystem.h"

#include <cmath>
#include <unordered_map>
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

namespace {

// Local to world of a transform (three axes and an origin), memoised for one walk of the scene:
// the mask test below asks it of every graphic, and thousands of them share their parent chains.
// Nothing moves during the walk. Rounding differs from Transform's own in the last bits, so the
// test leaves a hair of slack.
struct Affine {
  Vector3 o, x, y, z;
  Vector3 Apply(Vector3 p) const { return o + x * p.x + y * p.y + z * p.z; }
};

class WorldPoses {
public:
  void Clear() { poses_.clear(); }
  const Affine& Of(const Transform& t) {
    auto found = poses_.find(&t);
    if (found != poses_.end()) return found->second;
    const Quaternion r = t.localRotation();
    const Vector3 s = t.localScale();
    Affine a{t.localPosition(), r * Vector3{s.x, 0, 0}, r * Vector3{0, s.y, 0}, r * Vector3{0, 0, s.z}};
    if (const Transform* parent = t.parent()) {
      const Affine p = Of(*parent);
      auto axis = [&p](Vector3 v) { return p.x * v.x + p.y * v.y + p.z * v.z; };
      a = {p.Apply(a.o), axis(a.x), axis(a.y), axis(a.z)};
    }
    return poses_.emplace(&t, a).first->second;
  }

private:
  std::unordered_map<const Transform*, Affine> poses_;
};

}  // namespace

void UiSystem::BuildDrawList(DrawList& out) {
  out.Clear();
  static WorldPoses poses;
  poses.Clear();
  for (Canvas* unit : SortedCanvasUnits())
    WalkCanvasUnit(*unit, [&out](Graphic& g, const DrawContext& ctx) {
      // A graphic whose rectangle lies wholly outside its masks shows nothing: leaving it out keeps
      // what moves there (a page slid away, its models pulsing) from making a frame count as changed.
      if (ctx.clipped)
        if (auto* rect = g.gameObject()->rectTransform<RectTransform>()) {
          const Affine& a = poses.Of(*rect);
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
