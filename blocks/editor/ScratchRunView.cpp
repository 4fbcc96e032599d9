#include "blocks/editor/ScratchRunView.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "blocks/editor/ScratchWorkspace.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchSession.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiInput.h"
#include "ui/kit/Density.h"
#include "ui/workspace/IntoView.h"

namespace {
engine::Rect WorldRect(const engine::RectTransform& rect) {
  const auto c = rect.GetWorldCorners();
  return engine::Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y));
}
engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  return engine::Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                              std::max(a.yMax(), b.yMax()));
}
}  // namespace

engine::Rect ScratchRunView::Room(float margin) const {
  const engine::RectTransform* area = def_.area.Get();
  if (!area) return {};
  engine::Rect room = WorldRect(*area);
  float x1 = room.xMax(), y0 = room.yMin();
  if (const engine::RectTransform* watch = def_.watch.Get(); watch && watch->gameObject()->activeInHierarchy())
    x1 = std::min(x1, WorldRect(*watch).xMin());
  if (const engine::RectTransform* drawer = def_.drawer.Get(); drawer && drawer->gameObject()->activeInHierarchy())
    y0 = std::max(y0, WorldRect(*drawer).yMax());
  return engine::Rect::MinMax(room.xMin() + margin, y0 + margin, x1 - margin, room.yMax() - margin);
}

engine::Vector2 ScratchRunView::StartInto(const engine::Rect& shown, const engine::Rect& room) {
  engine::Vector2 v = workspace::IntoView(shown, room);
  if (shown.width > room.width) v.x = room.xMin() - shown.xMin();
  if (shown.height > room.height) v.y = room.yMax() - shown.yMax();
  return v;
}

void ScratchRunView::PlaceOpened() {
  const ScratchWorkspace* editor = def_.workspace.Get();
  engine::GameObject* content = def_.content.Get();
  const auto bounds = editor ? editor->ProgramBounds() : std::nullopt;
  if (!content || !bounds) return;
  const engine::Transform& t = content->transform();
  const engine::Vector3 a = t.TransformPoint({bounds->first.x, bounds->first.y, 0}), b = t.TransformPoint({bounds->second.x, bounds->second.y, 0});
  const engine::Rect shown = engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  const engine::Vector2 v = StartInto(shown, Room(kit::Mm(gameObject(), kMarginMm)));
  if (v.x == 0 && v.y == 0) return;
  const engine::Transform* parent = t.parent();
  const engine::Vector3 local = parent ? parent->InverseTransformVector({v.x, v.y, 0}) : engine::Vector3{v.x, v.y, 0};
  content->transform().SetLocalPosition(t.localPosition() + local);
}

void ScratchRunView::Start() {
  if (ScratchSession* session = ScratchSession::Of(this))
    dropSubscription_ = session->blockDropped().Subscribe([self = ref<ScratchRunView>()](ScratchElement& block) {
      if (ScratchRunView* view = self.Get()) {
        view->dropped_ = block.gameObject()->ref();
        view->revealing_ = false;
      }
    });
}

std::optional<engine::Rect> ScratchRunView::DroppedRect() const {
  const engine::GameObject* dropped = dropped_.Get();
  const auto* rect = dropped ? dropped->rectTransform<engine::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  engine::Rect r = WorldRect(*rect);
  // A reporter plugged into a block widens that block's row, which may now reach under the panel.
  if (!dropped->GetComponent<ScratchBlock>())
    if (const ScratchBlock* host = dropped->GetComponentInParent<ScratchBlock>())
      if (const auto* row = host->gameObject()->rectTransform<engine::RectTransform>()) {
        const engine::Rect h = WorldRect(*row);
        r = engine::Rect::MinMax(std::min(r.xMin(), h.xMin()), r.yMin(), std::max(r.xMax(), h.xMax()), r.yMax());
      }
  return r;
}

void ScratchRunView::RevealDropped(engine::GameObject& content) {
  const std::optional<engine::Rect> rect = DroppedRect();
  if (!rect) return;
  // A block let go where it shows (but for a sliver) stays where the finger put it; one that
  // went under the panel or the drawer glides out to the room's margin.
  if (!revealing_) {
    const engine::Vector2 hidden = StartInto(*rect, Room(0));
    const float sliver = kit::Mm(gameObject(), kHiddenMm);
    revealing_ = std::abs(hidden.x) > sliver || std::abs(hidden.y) > sliver;
    if (!revealing_) {
      dropped_ = {};
      return;
    }
  }
  const engine::Vector2 v = StartInto(*rect, Room(kit::Mm(gameObject(), kMarginMm)));
  if (std::abs(v.x) < 0.5f && std::abs(v.y) < 0.5f) {
    dropped_ = {};
    return;
  }
  workspace::SlideToward(content.transform(), v, kFollowSpeed);
}

void ScratchRunView::LateUpdate() {
  const ScratchWorkspace* editor = def_.workspace.Get();
  engine::GameObject* content = def_.content.Get();
  if (!placed_) {
    // The workspace's Start has read the program and measured its stacks by now.
    placed_ = true;
    PlaceOpened();
  }
  // A new touch gives the view back to the child: a pan is not undone by a glide after it.
  const bool held = engine::UiInput::PrimaryHeld();
  if (held && !held_) dropped_ = {};
  held_ = held;
  if (!editor || !content || held) return;
  if (!editor->running()) {
    RevealDropped(*content);
    return;
  }
  dropped_ = {};
  std::optional<engine::Rect> shown;
  const auto add = [&shown](const engine::GameObject* o) {
    const auto* rect = o ? o->rectTransform<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const engine::Rect r = WorldRect(*rect);
    shown = shown ? Union(*shown, r) : r;
  };
  for (engine::GameObject* block : editor->RunningBlocks()) add(block);
  if (!shown) return;  // nothing has run a block yet
  for (const auto& marker : editor->indicators()) add(marker.Get());
  // Wider than the room, what runs shows its left end, where its marker stands and its block
  // begins: centred, the marker went off the edge and the block's end under the watch panel.
  workspace::SlideToward(content->transform(), StartInto(*shown, Room(kit::Mm(gameObject(), kMarginMm))), kFollowSpeed);
}
