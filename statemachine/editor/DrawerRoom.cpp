#include "statemachine/editor/DrawerRoom.h"

#include <cmath>
#include <vector>

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiInput.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/State.h"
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

}  // namespace

void DrawerRoom::Update() {
  const Dock* dock = dock_.Get();
  engine::GameObject* content = content_.Get();
  if (!dock || !content || !content->activeInHierarchy()) return;
  // The child moved the program (or a run followed its state): that place is the child's now.
  if (placed_ && !Gliding(*content) && !Near(content->transform().position(), *placed_)) {
    given_ = 0;
    placed_.reset();
  }
  if (engine::UiInput::PrimaryHeld() || Gliding(*content)) return;
  if (dock->SelectedCategory() >= 0)
    MakeRoom(*content);
  else if (given_ != 0)
    GiveBack(*content);
}

void DrawerRoom::MakeRoom(engine::GameObject& content) {
  const engine::RectTransform* drawer = drawer_.Get();
  if (!drawer) return;
  std::vector<engine::Rect> states;
  for (const State* s : content.GetComponentsInChildren<State>())
    if (const auto* r = s->gameObject()->rectTransform<engine::RectTransform>(); r && !s->gameObject()->IsDestroying()) states.push_back(WorldBounds(*r));
  const engine::Rect cover = WorldBounds(*drawer);
  // A little air between the drawer's edge and the state beside it.
  const float dx = workspace::ClearOf(states, cover, cover.width * 0.08f);
  if (dx < 0.5f) return;
  const engine::Vector3 to = content.transform().position() + engine::Vector3{dx, 0, 0};
  engine::Tweens::Move(&content, to, {.duration = kGlideSeconds, .ease = engine::Ease::QuadInOut});
  given_ += dx;
  placed_ = to;
}

void DrawerRoom::GiveBack(engine::GameObject& content) {
  const engine::Vector3 to = content.transform().position() - engine::Vector3{given_, 0, 0};
  engine::Tweens::Move(&content, to, {.duration = kGlideSeconds, .ease = engine::Ease::QuadInOut});
  given_ = 0;
  placed_.reset();
}

void DrawerRoom::OnDisable() {
  given_ = 0;
  placed_.reset();
}
