/*
 * Lets a trigger tile be dragged between arrows and shows its state. A drag records the session's
 * arrows, then each move picks the nearest acceptable one and joins it at once, so the arrow's own
 * list is the only record of where the tile sits. The drop searches again, then either lays the
 * arrow out or destroys the tile. Apart from dragging, Update turns the icons upright after the
 * scene has moved and fades the body when the trigger's highlight changes.
 */
#include "statemachine/editor/TriggerTile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneChanges.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "link/ModuleRequirement.h"
#include "statemachine/editor/CodeCanvas.h"
#include "statemachine/editor/DeleteAreaCode.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/elements/Trigger.h"
#include "ui/UiMotion.h"
#include "ui/kit/Bind.h"

engine::Color TriggerTile::RestColour() { return {251 / 255.0f, 73 / 255.0f, 113 / 255.0f, 1}; }
engine::Color TriggerTile::LitColour() { return {75 / 255.0f, 216 / 255.0f, 99 / 255.0f, 1}; }

::Trigger* TriggerTile::trigger() const { return GetComponent<::Trigger>(); }

// Being a child of the arrow is not enough: RemoveTrigger takes the tile off the list but leaves
// it parented, so the list decides. A tile just removed reads as free even while it still hangs
// under the arrow.
Transition* TriggerTile::transition() const {
  engine::GameObject* p = gameObject()->parent();
  Transition* t = p ? p->GetComponent<Transition>() : nullptr;
  if (!t) return nullptr;
  const auto tiles = t->Triggers();
  return std::find(tiles.begin(), tiles.end(), trigger()) != tiles.end() ? t : nullptr;
}

void TriggerTile::SetTransition(Transition* t) {
  Transition* now = transition();
  // Dragging calls this on every move; leaving early keeps the tile's place in the list, as
  // rejoining would append it at the end.
  if (t == now) return;
  if (now) now->RemoveTrigger(trigger());
  if (t) {
    if (!t->AddTrigger(trigger())) return;
  } else if (engine::GameObject* content = CodeSession::ContentOf(this)) {
    gameObject()->SetParent(content, true);  // free: it keeps its place on the screen
  }
}

// A tile is never its own twin, so one being dragged may return to its arrow. Both tiles need a
// Trigger beside them, as it is read unchecked.
bool TriggerTile::IsSameType(const TriggerTile* other) const {
  return other && other != this && other->trigger()->type == trigger()->type && other->trigger()->elementNumber() == trigger()->elementNumber();
}

float TriggerTile::DistanceTo(const Transition* arrow, engine::Vector3 p) {
  const engine::GameObject* parent = arrow->gameObject()->parent();
  const engine::Vector3 q = parent ? parent->transform().InverseTransformPoint(p) : p;
  const auto* rect = arrow->gameObject()->rectTransform<engine::RectTransform>();
  const float length = rect ? rect->rect().width * arrow->transform().localScale().x : 0;
  const engine::Vector3 a = arrow->transform().localPosition();
  const float angle = arrow->transform().localEulerAngles().z / 57.29578f;
  const engine::Vector3 b{a.x + std::cos(angle) * length, a.y + std::sin(angle) * length, 0};
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  // An arrow of no length is measured from its tail instead of dividing by zero.
  float u = len2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2 : 0;
  u = std::clamp(u, 0.0f, 1.0f);
  const float ex = a.x + u * dx - q.x, ey = a.y + u * dy - q.y;
  return std::sqrt(ex * ex + ey * ey);
}

// Filters the arrows by the editor's rules, then takes the nearest of those left; a nearer arrow
// that is refused does not hide an acceptable one further off.
Transition* TriggerTile::FindNearestTransition(engine::Vector3 p, const std::vector<Transition*>& arrows) const {
  const Transition* current = transition();
  const auto* requirement = GetComponent<ModuleRequirement>();
  Transition* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Transition* a : arrows) {
    // An arrow without a target, such as one still being drawn, takes no tiles.
    if (!a || a->IsDestroying() || !a->to()) continue;
    // The tile's present arrow is exempt, since the tile itself is one of those counted there.
    if (a != current && a->Triggers().size() >= 2) continue;
    bool same = false;
    // Twins are looked for on all arrows leaving the source, not just on `a`, because the rule
    // holds per state.
    if (State* source = a->from())
      for (Transition* sibling : source->outs())
        for (::Trigger* t : sibling->Triggers())
          same |= IsSameType(t->GetComponent<TriggerTile>());
    if (same) continue;
    // A module tile may move to a sibling arrow of its own state: its own use does not count.
    if (a != current && requirement && a->from()) {
      const std::uint64_t mask = requirement->requirement();
      // Fetched before the removal, because transition() returns null once the tile is off the
      // list. Though the method is const, this edits the arrow's list for a moment, so the tile
      // must be put back before any exit.
      Transition* mine = transition();
      if (mine) mine->RemoveTrigger(trigger());
      const bool clash = a->from()->ContainsRequirement(mask);
      if (mine) mine->AddTrigger(trigger());
      if (clash) continue;
    }
    const float d = DistanceTo(a, p);
    if (d < bestDistance) {
      best = a;
      bestDistance = d;
    }
  }
  return best && bestDistance < kSnapDistance ? best : nullptr;
}

// The drag holds handles, so arrows destroyed since it began drop out here.
std::vector<Transition*> TriggerTile::Arrows() const {
  std::vector<Transition*> out;
  for (const auto& r : transitions_)
    if (Transition* t = r.Get()) out.push_back(t);
  return out;
}

void TriggerTile::SetSize(bool onArrow) {
  if (auto* rect = gameObject()->rectTransform<engine::RectTransform>()) rect->SetSizeDelta({kTileSize, kTileSize});
  // On an arrow the scale belongs to Transition::Refresh, which may set 0.7; only a free tile is
  // reset.
  if (!onArrow) transform().SetLocalScale({1, 1, 1});
}

void TriggerTile::OnBeginDrag(engine::PointerEventData&) {
  if (dragging_) return;
  dragging_ = true;
  CodeCanvas::SetCatchesHits(gameObject(), false);
  DeleteAreaCode::AnimateAll(this, true);
  if (engine::GameObject* s = kit::Ref(shadow, "TriggerTile.shadow")) engine::Tweens::Scale(s, {1, 1, 1}, UiMotion::Def(0.2, engine::Ease::QuadInOut, s));
  transitions_.clear();
  if (const CodeSession* session = CodeSession::Of(this))
    for (Transition* t : session->arrows()) transitions_.emplace_back(t);
}

void TriggerTile::OnDrag(engine::PointerEventData& e) {
  if (!dragging_) return;
  Transition* a = FindNearestTransition(CodeCanvas::WorldPoint(e), Arrows());
  // Read before SetTransition, because joining an arrow reparents the tile without keeping its
  // world position.
  const engine::Vector3 keep = transform().position();
  SetTransition(a);
  transform().SetPosition(keep);  // the finger keeps the tile; the arrow lays it out after the drop
  SetSize(a != nullptr);
  if (a && a->Triggers().size() == 2) {
    const engine::Vector3 q = CodeCanvas::WorldPoint(e);
    // Turns the finger's offset from the arrow's tail into the arrow's own axes; the larger part
    // decides. For an arrow at 90 degrees and d = (80, 30), alongRight is 30 and alongUp is 80, so
    // the arrow becomes "or".
    const engine::Vector3 d = q - a->transform().position();
    const float angle = a->transform().eulerAngles().z / 57.29578f;
    const float alongRight = std::abs(d.x * std::cos(angle) + d.y * std::sin(angle));
    const float alongUp = std::abs(-d.x * std::sin(angle) + d.y * std::cos(angle));
    engine::Log::Debug("trigger drag at (" + std::to_string(q.x) + ", " + std::to_string(q.y) + ")");
    a->orOperator = alongUp > alongRight;
  }
}

void TriggerTile::OnEndDrag(engine::PointerEventData& e) {
  if (!dragging_) return;
  // Must be cleared before the Refresh at the end, since an arrow's layout skips tiles that are
  // being dragged.
  dragging_ = false;
  CodeSession::Changed(this);
  CodeCanvas::SetCatchesHits(gameObject(), true);
  DeleteAreaCode::AnimateAll(this, false);
  if (CodeCanvas::InTrash(CodeCanvas::Under(e))) {
    engine::Log::Info("trigger removed with trash bin");
    // OnDestroy takes the tile off any arrow it joined during the drag, so nothing is undone here.
    engine::Destroy(gameObject());
    return;
  }
  if (engine::GameObject* s = kit::Ref(shadow, "TriggerTile.shadow")) engine::Tweens::Scale(s, {0, 0, 0}, UiMotion::Def(0.2, engine::Ease::QuadInOut, s));
  Transition* a = FindNearestTransition(CodeCanvas::WorldPoint(e), Arrows());
  transitions_.clear();
  if (!a) {
    engine::Destroy(gameObject());
    return;
  }
  SetTransition(a);
  SetSize(true);
  // Places the tile at once; until now it stayed where the finger held it.
  a->Refresh();
}

void TriggerTile::Start() {
  if (auto* g = kit::Ref(body, "TriggerTile.body")) g->SetColor(RestColour());
}

void TriggerTile::Update() {
  // The flag forces the first pass, when the stored counts mean nothing yet.
  if (!upright_ || uprightPoses_ != engine::SceneChanges::Revision() || uprightShape_ != engine::Scene::ShapeRevision()) {
    for (const auto& r : icons)
      if (engine::GameObject* icon = r.Get()) icon->transform().SetRotation(engine::Quaternion::Identity());
    // Counted after the writes above: upright is where they stay until something moves.
    uprightPoses_ = engine::SceneChanges::Revision();
    uprightShape_ = engine::Scene::ShapeRevision();
    upright_ = true;
  }
  const ::Trigger* t = trigger();
  const bool lit = t && t->highlighted();
  // A fade starts only when the highlight flips; restarting it on each frame would keep it from
  // finishing.
  if (lit == shownLit_) return;
  shownLit_ = lit;
  auto* g = kit::Ref(body, "TriggerTile.body");
  if (!g) return;
  engine::TweenDef def;
  def.duration = 0.3;
  def.ease = engine::Ease::CubicOut;
  def.key = engine::TweenKey(this);  // keyed: a late "off" cannot fight a state entered again
  // Starts from the colour now shown, so a flip halfway through a fade does not jump. The handle
  // lets the tween outlive the graphic without writing to it.
  engine::Tweens::Value(def, g->color(), lit ? LitColour() : RestColour(), [ref = engine::Ref<engine::Graphic>(g)](engine::Color c) {
    if (auto* graphic = ref.Get()) graphic->SetColor(c);
  });
}

void TriggerTile::OnDestroy() {
  // Runs while the tile is still parented to its arrow, which is how transition() finds the list
  // to leave.
  if (Transition* t = transition()) t->RemoveTrigger(trigger());
  if (engine::GameObject* s = shadow.Get()) engine::Tweens::Cancel(engine::TweenKey(s));
}

void TriggerTile::TakeElementIndex(int index) {
  if (auto* t = trigger()) t->SetElementNumber(index);
}
