/*
 * Opens and closes the dock's rows and carries new nodes from the dock to the workspace.
 * ToggleCategory leads to HighlightCategory, which moves the highlight and then calls OpenDock;
 * selected_ changes there, so the highlight code still sees the previous category. The tweens
 * start from the present size, scale or colour, so reversing one halfway carries on from there. A
 * dragged element moves to the root canvas, reports its position to the workspace as it goes, and
 * on release hands over fresh node data and destroys itself.
 */
#include "flow/FlowDock.h"

#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "flow/FlowDrawing.h"
#include "flow/FlowSession.h"
#include "flow/FlowWorkspace.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"

namespace flow {

using engine::GameObject;
using engine::Vector2;

namespace {

FlowDockItem Act(ActionKind k, int i) { return {true, static_cast<int>(k), i}; }
FlowDockItem Trig(TriggerKind k, int i) { return {false, static_cast<int>(k), i}; }

engine::RectTransform* Rect(GameObject* o) { return dynamic_cast<engine::RectTransform*>(&o->transform()); }

// The root canvas of the screen `o` lies on; null off every canvas.
GameObject* RootCanvas(const GameObject* o) {
  auto* canvas = o ? o->GetComponentInParent<engine::Canvas>(true) : nullptr;
  if (!canvas) return nullptr;
  engine::Canvas* root = canvas->rootCanvas();
  return (root ? root : canvas)->gameObject();
}

// The workspace of the screen `o` lies on; null off every flow screen.
FlowWorkspace* WorkspaceOf(const GameObject* o) {
  const FlowSession* session = FlowSession::Of(o);
  return session ? session->workspace() : nullptr;
}

// A disc of the node's size in the workspace's scale, under the root canvas at a screen point.
void PlaceUnderFinger(GameObject* o, Vector2 screen) {
  GameObject* root = RootCanvas(o);
  if (!root) return;
  // Reparented on the first call; later calls find it there already. Outside the dock's row, the
  // disc no longer fades with the rows.
  if (o->transform().parent() != &root->transform()) o->SetParent(root, false);
  auto* r = Rect(o);
  r->SetAnchorMin({0.5f, 0.5f});
  r->SetAnchorMax({0.5f, 0.5f});
  r->SetSizeDelta({100, 100});
  if (auto* ws = WorkspaceOf(o)) {
    const engine::Vector3 s = ws->DrawingScale();
    const engine::Vector3 c = root->transform().lossyScale();
    // Dividing by the canvas scale cancels what the disc inherits from its new parent, and 1.1
    // makes it a little larger than the workspace's scale alone would. A workspace scale of 0.5
    // under a canvas scale of 0.25 gives 2.2. The check keeps a canvas scale of 0 out of the
    // division.
    if (c.x > 0 && c.y > 0) o->transform().SetLocalScale({s.x / c.x * 1.1f, s.y / c.y * 1.1f, 1});
  }
  if (auto world = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*Rect(root), screen, nullptr))
    o->transform().SetPosition(*world);
  o->transform().SetAsLastSibling();
}

}  // namespace

const std::vector<FlowDockItem>& DockItems(int category) {
  // A row's position is its category number, so the order must match the buttons and rows in
  // FlowDockView. The table is built on first use and then kept, so the returned references stay
  // valid.
  static const std::vector<FlowDockItem> rows[kDockCategories] = {
      {Act(ActionKind::PlaySound, 0), Act(ActionKind::PlaySound, 1), Act(ActionKind::PlaySound, 2), Act(ActionKind::PlaySound, 3),
       Act(ActionKind::PlaySound, 4), Act(ActionKind::PlaySound, 5), Act(ActionKind::PlaySound, 6), Act(ActionKind::PlaySound, 7),
       Act(ActionKind::PlaySound, 8), Act(ActionKind::PlaySound, 9)},
      {Act(ActionKind::Led, 0), Act(ActionKind::Led, 1), Act(ActionKind::Blink, 0), Act(ActionKind::Blink, 1),
       Act(ActionKind::Matrix, 0), Act(ActionKind::Matrix16Anim, 0), Act(ActionKind::Text, 0)},
      {Act(ActionKind::Motor, 0), Act(ActionKind::Motor, 1), Act(ActionKind::Motor, 2), Act(ActionKind::Motor, 3),
       Act(ActionKind::Drive, 0), Act(ActionKind::Turn, 0), Act(ActionKind::Servo, 0)},
      {Act(ActionKind::Wait, 0), Act(ActionKind::Notification, 0)},
      {Trig(TriggerKind::Button, 0), Trig(TriggerKind::Button, 1), Trig(TriggerKind::Distance, 0), Trig(TriggerKind::Distance, 1),
       Trig(TriggerKind::Light, 0), Trig(TriggerKind::Light, 1), Trig(TriggerKind::Motion, 0), Trig(TriggerKind::Motion, 1),
       Trig(TriggerKind::Accelerometer, 0), Trig(TriggerKind::Accelerometer, 1), Trig(TriggerKind::Timer, 0),
       Trig(TriggerKind::Timer, 1), Trig(TriggerKind::Sound, 0), Trig(TriggerKind::Sound, 1), Trig(TriggerKind::Clock, 0),
       Trig(TriggerKind::Clock, 1)},
  };
  // Handed out for -1 and other numbers outside the table, so callers can loop over the result
  // without checking the category first.
  static const std::vector<FlowDockItem> none;
  return category >= 0 && category < kDockCategories ? rows[category] : none;
}

void FlowDock::Start() {
  for (auto& r : view_.rows)
    if (auto* o = kit::Ref(r, "FlowDock.rows")) o->SetActive(false);
  if (auto* t = kit::Ref(view_.trash, "FlowDock.trash")) {
    t->transform().SetLocalScale({0, 0, 0});
    t->SetActive(false);
  }
  if (auto* a = kit::Ref(view_.rowArea, "FlowDock.rowArea")) {
    // Read the open height before the size is set to 0: OpenDock grows the area back to this
    // value, and the layout's figure is gone afterwards.
    openHeight_ = a->sizeDelta().y;
    a->SetSizeDelta({a->sizeDelta().x, 0});
    a->gameObject()->SetActive(false);
  }
  if (auto* h = kit::Ref(view_.selector, "FlowDock.selector")) h->SetColor(engine::Color::Clear());
}

// -1 stands for closed.
void FlowDock::ToggleCategory(int category) { HighlightCategory(category == selected_ ? -1 : category); }

void FlowDock::HighlightCategory(int category) {
  if (category >= static_cast<int>(view_.categories.size())) category = -1;
  if (engine::Image* h = kit::Ref(view_.selector, "FlowDock.selector")) {
    const engine::Color from = h->color();
    engine::Image* button = category >= 0 ? view_.categories[category].Get() : nullptr;
    const engine::Color to = button && category < static_cast<int>(view_.colours.size()) ? view_.colours[category] : engine::Color::Clear();
    GameObject* o = h->gameObject();
    const engine::Vector3 target = button ? button->transform().position() : o->transform().position();
    if (button) {
      const engine::Vector2 size = Rect(button->gameObject())->rect().size();
      const float margin = kit::Mm(o, 1.2f);
      Rect(o)->SetSizeDelta({size.x + 2 * margin, size.y + 2 * margin});
    }
    // From a closed dock the highlight jumps to the button, so start equals target and it just
    // fades in. With a category already open it slides across from the old button.
    if (selected_ < 0 && button) o->transform().SetPosition(target);
    const engine::Vector3 start = o->transform().position();
    engine::Tweens::Target(o, static_cast<int>(engine::TweenProperty::kFirstCustom), {.duration = kTweenSeconds, .ease = engine::Ease::QuadInOut},
                           [r = h->ref<engine::Image>(), start, target, from, to](float t, bool) {
                             engine::Image* image = r.Get();
                             if (!image) return;
                             image->transform().SetPosition(start + (target - start) * t);
                             image->SetColor(engine::Color::Lerp(from, to, t));
                           });
  }
  // Must follow the highlight code, because this call overwrites selected_.
  OpenDock(category);
  if (category >= 0) {
    // Rows are switched when opening. On closing, the last row stays active, so it is still there
    // while the area shrinks.
    for (int i = 0; i < static_cast<int>(view_.rows.size()); ++i)
      if (auto* o = kit::Ref(view_.rows[i], "FlowDock.rows")) o->SetActive(i == category);
    // Opening a category ends the connect and eraser tools (the workspace's tint goes with them).
    if (FlowSession* session = FlowSession::Of(this)) session->Choose(FlowTool::None);
  }
}

void FlowDock::OpenDock(int category) {
  if (category == selected_) return;
  const bool open = category >= 0;
  selected_ = category;
  engine::RectTransform* area = kit::Ref(view_.rowArea, "FlowDock.rowArea");
  if (!area) return;
  // Switched on before it grows; on closing it stays on until the tween's last step switches it
  // off.
  if (open) area->gameObject()->SetActive(true);
  // Touches follow the new state at once, so nothing can be dragged from a row that is closing.
  if (auto* group = area->GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(open);
  const float from = area->sizeDelta().y, to = open ? openHeight_ : 0;
  // Alpha picks up at the share of the height already reached: 30 of 60 units starts at 0.5. An
  // open height of 0 gives 0 instead of a division by zero.
  const float startAlpha = openHeight_ > 0 ? from / openHeight_ : 0;
  engine::Tweens::Target(area, static_cast<int>(engine::TweenProperty::kFirstCustom), {.duration = kTweenSeconds, .ease = engine::Ease::QuadInOut},
                         [r = area->ref<engine::RectTransform>(), from, to, startAlpha, open](float t, bool atEnd) {
                           engine::RectTransform* a = r.Get();
                           if (!a) return;
                           a->SetSizeDelta({a->sizeDelta().x, from + (to - from) * t});
                           if (auto* group = a->GetComponent<engine::CanvasGroup>())
                             group->SetAlpha(startAlpha + ((open ? 1.0f : 0.0f) - startAlpha) * t);
                           if (atEnd && !open) a->gameObject()->SetActive(false);
                         });
}

void FlowDock::ShowTrashBin(bool show) {
  // With the dock closed, a request to show the bin counts as a request to hide it.
  if (selected_ < 0) show = false;
  // Repeated requests for the same state stop here, so they don't restart the tween.
  if (show == trashShown_) return;
  trashShown_ = show;
  GameObject* trash = kit::Ref(view_.trash, "FlowDock.trash");
  if (!trash) return;
  if (show) trash->SetActive(true);
  // The rows fade rather than switch off: the item being dragged out lives in one of them.
  for (auto& r : view_.rows)
    if (auto* o = kit::Ref(r, "FlowDock.rows"))
      if (auto* group = o->GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(!show);
  const float from = trash->transform().localScale().x, to = show ? 1.0f : 0.0f;
  engine::Tweens::Target(trash, static_cast<int>(engine::TweenProperty::LocalScale), {.duration = kTweenSeconds, .ease = engine::Ease::QuadInOut},
                         [self = ref<FlowDock>(), from, to, show](float t, bool atEnd) {
                           FlowDock* dock = self.Get();
                           GameObject* bin = dock ? dock->view_.trash.Get() : nullptr;
                           if (!bin) return;
                           const float s = from + (to - from) * t;
                           bin->transform().SetLocalScale({s, s, 1});
                           // The rows fade against the bin's scale: at 0.25 they have alpha 0.75,
                           // and they are fully back once the bin has shrunk to 0.
                           dock->SetRowsAlpha(1 - s);
                           if (atEnd) bin->SetActive(show);
                         });
}

void FlowDock::SetRowsAlpha(float alpha) {
  for (auto& r : view_.rows)
    if (auto* o = kit::Ref(r, "FlowDock.rows"))
      if (auto* group = o->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void FlowDock::HoverTrash(bool over) {
  GameObject* t = kit::Ref(view_.trash, "FlowDock.trash");
  // While the bin grows or shrinks its scale is the tween's.
  if (!t || !trashShown_ || engine::Tweens::IsTweening({t, engine::TweenProperty::LocalScale})) return;
  t->transform().SetLocalScale(over ? engine::Vector3{1.1f, 1.1f, 1} : engine::Vector3{1, 1, 1});
}

bool FlowDock::OverTrash(Vector2 screen) const {
  const GameObject* t = kit::Ref(view_.trash, "FlowDock.trash");
  // An inactive bin takes no drop. It stays active while it shrinks, so the answer can be true
  // until that tween ends.
  if (!t || !t->activeInHierarchy()) return false;
  return engine::RectTransformUtility::RectangleContainsScreenPoint(*Rect(const_cast<GameObject*>(t)), screen, nullptr);
}

// The caller must keep and destroy the disc: the dock holds no pointer to it.
GameObject* FlowDock::MakeFloating(const FlowTriggerData& trigger, Vector2 screen) const {
  GameObject* o = kit::Node(RootCanvas(gameObject()), "Floating trigger");
  BuildElementGraphic(o, kit::KindColour(KindOf(trigger.kind)), Info(trigger.kind).sprite, trigger.index, true);
  // The disc lies under the finger, so it must let raycasts through to what is beneath it.
  o->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  PlaceUnderFinger(o, screen);
  return o;
}

void FlowDockElement::Awake() {
  // kind holds a number from one of two enums and action tells which: with action set, 1 is Led;
  // without it, the same 1 is read as a TriggerKind.
  if (item_.action) {
    const auto kind = static_cast<ActionKind>(item_.kind);
    BuildElementGraphic(gameObject(), kit::KindColour(KindOf(kind)), Info(kind).sprite, item_.index, true);
  } else {
    const auto kind = static_cast<TriggerKind>(item_.kind);
    BuildElementGraphic(gameObject(), kit::KindColour(KindOf(kind)), Info(kind).sprite, item_.index, true);
  }
  gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
}

// The start of a drag and its later moves share this path, so the disc is under the finger and the
// workspace knows of the drag from the first event.
void FlowDockElement::Follow(Vector2 screen) {
  PlaceUnderFinger(gameObject(), screen);
  if (auto* ws = WorkspaceOf(gameObject())) ws->DockDrag(item_.action, true, screen);
}

void FlowDockElement::OnBeginDrag(engine::PointerEventData& e) { Follow(e.position); }
void FlowDockElement::OnDrag(engine::PointerEventData& e) { Follow(e.position); }

void FlowDockElement::OnEndDrag(engine::PointerEventData& e) {
  // The node's data is made here, at the drop, with its kind's starting values; the drag itself
  // creates none. The disc is destroyed below whether or not a workspace was found.
  if (auto* ws = WorkspaceOf(gameObject())) {
    if (item_.action)
      ws->DropNewAction(std::make_shared<FlowActionData>(FlowActionData::Make(static_cast<ActionKind>(item_.kind), item_.index)), e.position);
    else
      ws->DropNewTrigger(std::make_shared<FlowTriggerData>(FlowTriggerData::Make(static_cast<TriggerKind>(item_.kind), item_.index)), e.position);
  }
  engine::Destroy(gameObject());
}

}  // namespace flow
