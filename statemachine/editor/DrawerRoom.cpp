#include "statemachine/editor/DrawerRoom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiInput.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/StateSpacing.h"
#include "ui/drag/Draggable.h"
#include "ui/workspace/IntoView.h"

namespace {

engine::Rect WorldBounds(const engine::RectTransform& r) {
  const auto c = r.GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return engine::Rect::MinMax(x0, y0, x1, y1);
}

bool Gliding(const engine::GameObject& content) {
  return engine::Tweens::IsTweening(engine::TweenKey(&content, engine::TweenProperty::Position)) ||
         engine::Tweens::IsTweening(engine::TweenKey(&content, engine::TweenProperty::LocalPosition));
}

bool Near(engine::Vector3 a, engine::Vector3 b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }

// A kept state the child holds is the child's to place; one that goes is gone.
bool Kept(const State* s) {
  if (!s || s->gameObject()->IsDestroying()) return false;
  const auto* drag = s->GetComponent<Draggable>();
  return !drag || !drag->dragging();
}

}  // namespace

void DrawerRoom::Update() {
  const Dock* dock = dock_.Get();
  engine::GameObject* content = content_.Get();
  if (!dock || !content || !content->activeInHierarchy()) return;
  // The child moved the program (or a run followed its state): that place is the child's now.
  if (placed_ && !Gliding(*content) && !Near(content->transform().position(), *placed_)) {
    given_ = 0;
    placed_.reset();
    kept_.clear();
  }
  if (!spacing_.Get())
    if (auto* spacing = content->GetComponentInChildren<StateSpacing>()) spacing_ = spacing->ref<StateSpacing>();
  const StateSpacing* spacing = spacing_.Get();
  const bool pushing = spacing && !spacing->moved().empty();
  if (pushing) {
    for (const auto& r : spacing->moved())
      if (std::none_of(kept_.begin(), kept_.end(), [&](const auto& k) { return k.Get() == r.Get(); })) kept_.push_back(r);
    if (!placed_ && !Gliding(*content)) placed_ = content->transform().position();
  }
  std::erase_if(kept_, [](const engine::Ref<State>& r) { return !Kept(r.Get()); });
  // States still being pushed wait until they settle.
  if (engine::UiInput::PrimaryHeld() || Gliding(*content) || pushing) return;
  if (KeepInSight(*content)) return;
  if (dock->SelectedCategory() >= 0)
    MakeRoom(*content);
  else if (given_ != 0)
    GiveBack(*content);
}

engine::Rect DrawerRoom::Room() const {
  const auto* own = gameObject()->rectTransform<engine::RectTransform>();
  if (!own) return {};
  const engine::Rect area = WorldBounds(*own);
  const float margin = 0.04f * std::min(area.width, area.height);
  float left = area.xMin() + margin;
  if (const Dock* dock = dock_.Get(); dock && dock->SelectedCategory() >= 0)
    if (const engine::RectTransform* drawer = drawer_.Get()) left = std::max(left, WorldBounds(*drawer).xMax() + margin);
  return engine::Rect::MinMax(left, area.yMin() + margin, area.xMax() - margin, area.yMax() - margin);
}

bool DrawerRoom::KeptBox(engine::Rect& box) {
  bool any = false;
  for (const auto& r : kept_) {
    const auto* rect = r.Get() ? r.Get()->gameObject()->rectTransform<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const engine::Rect b = WorldBounds(*rect);
    box = any ? engine::Rect::MinMax(std::min(box.xMin(), b.xMin()), std::min(box.yMin(), b.yMin()), std::max(box.xMax(), b.xMax()), std::max(box.yMax(), b.yMax())) : b;
    any = true;
  }
  return any;
}

bool DrawerRoom::KeepInSight(engine::GameObject& content) {
  engine::Rect box;
  if (!KeptBox(box)) return false;
  const engine::Vector2 move = workspace::IntoView(box, Room());
  if (std::abs(move.x) < 0.5f && std::abs(move.y) < 0.5f) return false;
  Glide(content, content.transform().position() + engine::Vector3{move.x, move.y, 0});
  return true;
}

void DrawerRoom::Glide(engine::GameObject& content, engine::Vector3 to) {
  engine::Tweens::Move(&content, to, {.duration = kGlideSeconds, .ease = engine::Ease::QuadInOut});
  placed_ = to;
}

void DrawerRoom::MakeRoom(engine::GameObject& content) {
  const engine::RectTransform* drawer = drawer_.Get();
  if (!drawer) return;
  std::vector<engine::Rect> states;
  for (const State* s : content.GetComponentsInChildren<State>())
    if (const auto* r = s->gameObject()->rectTransform<engine::RectTransform>(); r && !s->gameObject()->IsDestroying()) states.push_back(WorldBounds(*r));
  const engine::Rect cover = WorldBounds(*drawer);
  // A little air between the drawer's edge and the state beside it.
  float dx = workspace::ClearOf(states, cover, cover.width * 0.08f);
  // Never so far that a state kept in sight after a push leaves the room.
  if (engine::Rect kept; KeptBox(kept)) dx = std::min(dx, Room().xMax() - kept.xMax());
  if (dx < 0.5f) return;
  Glide(content, content.transform().position() + engine::Vector3{dx, 0, 0});
  given_ += dx;
}

void DrawerRoom::GiveBack(engine::GameObject& content) {
  Glide(content, content.transform().position() - engine::Vector3{given_, 0, 0});
  given_ = 0;
}

void DrawerRoom::OnDisable() {
  given_ = 0;
  placed_.reset();
  kept_.clear();
}
