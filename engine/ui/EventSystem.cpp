/*
 * Turns each frame's touch and mouse state into handler calls on scene objects, and tracks the one
 * selected object. Process drives it: focus changes first, then touches, then the mouse, then the
 * tick of the selection. Each pointer id has a shared record in pointers_, through which the steps
 * pass their results: the raycast stores the current hit, the press step stores the press and drag
 * targets, and the drag and release steps read and clear them. A record's position must be updated
 * before its press defaults and its raycast, and both must precede the press step.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputState.h"
#include "engine/ui/Raycaster.h"
#include "engine/core/StaticState.h"


namespace engine {

namespace detail {
// A forwarded pointer message, like a real event, does nothing to a switched-off component.
void RegisterUiMessages() {
  MessageTable::AcceptWhileActiveBy<IPointerEnterHandler>("OnPointerEnter", &IPointerEnterHandler::OnPointerEnter);
  MessageTable::AcceptWhileActiveBy<IPointerExitHandler>("OnPointerExit", &IPointerExitHandler::OnPointerExit);
  MessageTable::AcceptWhileActiveBy<IPointerDownHandler>("OnPointerDown", &IPointerDownHandler::OnPointerDown);
  MessageTable::AcceptWhileActiveBy<IPointerUpHandler>("OnPointerUp", &IPointerUpHandler::OnPointerUp);
  MessageTable::AcceptWhileActiveBy<IPointerClickHandler>("OnPointerClick", &IPointerClickHandler::OnPointerClick);
  MessageTable::AcceptWhileActiveBy<IInitializePotentialDragHandler>("OnInitializePotentialDrag",
                                                          &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  MessageTable::AcceptWhileActiveBy<IBeginDragHandler>("OnBeginDrag", &IBeginDragHandler::OnBeginDrag);
  MessageTable::AcceptWhileActiveBy<IDragHandler>("OnDrag", &IDragHandler::OnDrag);
  MessageTable::AcceptWhileActiveBy<IEndDragHandler>("OnEndDrag", &IEndDragHandler::OnEndDrag);
  MessageTable::AcceptWhileActiveBy<IDropHandler>("OnDrop", &IDropHandler::OnDrop);
  MessageTable::AcceptWhileActiveBy<IScrollHandler>("OnScroll", &IScrollHandler::OnScroll);
  MessageTable::AcceptWhileActiveBy<ISelectHandler>("OnSelect", &ISelectHandler::OnSelect);
  MessageTable::AcceptWhileActiveBy<IDeselectHandler>("OnDeselect", &IDeselectHandler::OnDeselect);
  MessageTable::AcceptWhileActiveBy<IUpdateSelectedHandler>("OnUpdateSelected", &IUpdateSelectedHandler::OnUpdateSelected);
}
}  // namespace detail

using detail::Input;

EventSystem& EventSystem::current() {
  static EventSystem system;
  return system;
}

void EventSystem::SetSelectedGameObject(GameObject* object, BaseEventData* data) {
  // The flag spans both callbacks below, so a handler that selects something from inside
  // OnDeselect or OnSelect gets this error and the outer selection goes through unchanged.
  if (selecting_) {
    Log::Error("Attempting to select " + (object ? object->name() : std::string("nothing")) + " while already selecting an object.");
    return;
  }
  if (object == selected_.Get()) return;
  selecting_ = true;
  BaseEventData local;
  BaseEventData& d = data ? *data : local;
  GameObject* old = selected_.Get();
  ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(d); });
  // Assigned between the two calls: OnDeselect still sees the old object as selected, OnSelect
  // already sees the new one. Either may be null, as Execute ignores a null target.
  selected_ = object;
  ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(d); });
  selecting_ = false;
}

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  std::vector<BaseRaycaster*> raycasters = BaseRaycaster::All();
  std::vector<RaycastResult> own;
  for (BaseRaycaster* r : raycasters) {
    if (!r->isActiveAndEnabled()) continue;
    // Each raycaster filters a list of its own, never another canvas's hits.
    own.clear();
    r->Raycast(eventData, own);
    results.insert(results.end(), own.begin(), own.end());
  }
  // Rank decides before depth: a hit of rank 2, depth 1 comes ahead of one of rank 1, depth 9. The
  // sort is stable, so full ties keep the raycaster order and each raycaster's own order.
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.unitRank != b.unitRank) return a.unitRank > b.unitRank;
    return a.depth > b.depth;
  });
}

GameObject* EventSystem::ObjectUnderPointer(int pointerId) const {
  auto p = pointer(pointerId);
  return p ? p->pointerCurrentRaycast.object() : nullptr;
}

std::shared_ptr<PointerEventData> EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second;
}

PointerEventHandle EventSystem::HandleOf(const PointerEventData& record) const {
  // Matches by address, so a copy of a live record yields an empty handle.
  for (const auto& [id, p] : pointers_)
    if (p.get() == &record) return PointerEventHandle(p);
  return {};
}

// Finds or creates the record for an id. The returned reference points into the map: adding other
// ids leaves it valid, erasing this id ends it, so a caller that may erase must copy the
// shared_ptr.
std::shared_ptr<PointerEventData>& EventSystem::Record(int id) {
  auto& p = pointers_[id];
  if (!p) {
    p = std::make_shared<PointerEventData>();
    p->pointerId = id;
    // Ids other than the right and middle mouse ones, touches included, act as the left button.
    p->button = id == PointerEventData::kMouseRight    ? InputButton::Right
                : id == PointerEventData::kMouseMiddle ? InputButton::Middle
                                                       : InputButton::Left;
  }
  return p;
}

// Needs e.position to be current already, since it becomes the origin of the drag threshold. It
// runs before the press handlers, so a handler that clears useDragThreshold keeps that choice for
// the whole gesture.
void EventSystem::PressDefaults(PointerEventData& e) {
  e.eligibleForClick = true;
  e.delta = {};
  e.dragging = false;
  e.useDragThreshold = true;
  e.pressPosition = e.position;
}

void EventSystem::RaycastInto(PointerEventData& e) {
  std::vector<RaycastResult> hits;
  RaycastAll(e, hits);
  // A miss stores an empty result, so the object hit last frame does not linger.
  e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::PressStep(PointerEventData& e, bool touch) {
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  GameObject* go = e.pointerCurrentRaycast.object();
  // Drops the selection when the press lands outside it. With A selected, pressing a child of A
  // that has no select handler keeps A; pressing empty space finds no handler and clears it.
  // Selecting the new object is left to the handlers.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(go) != selected_.Get()) SetSelectedGameObject(nullptr, &e);
  // A touch enters its object before it is told of the press.
  if (touch && e.pointerEnter.Get() != go) ExitAndEnter(e, go);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(go, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
  // Stored only after OnPointerDown has run, so those handlers do not yet find the new press
  // object in the record.
  e.pointerPress = pressed;
  e.rawPointerPress = go;
  e.pointerClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
  // Searched separately from the press object, so a button inside a draggable list gives the
  // button as press object and the list as drag object.
  e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(go);
  if (GameObject* drag = e.pointerDrag.Get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::ReleaseStep(PointerEventData& e, bool touch) {
  GameObject* go = e.pointerCurrentRaycast.object();
  ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
  GameObject* press = e.pointerPress.Get();
  // The press object itself must be the nearest click handler under the release. If a child took
  // OnPointerDown but only its parent handles clicks, the two differ and no click is sent.
  bool clicked = press && press == clickHandler && e.eligibleForClick;
  if (clicked) ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  // A gesture ends in a click or a drop, never both.
  if (!clicked && e.pointerDrag.Get() && e.dragging)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(go, [&](IDropHandler& h) { h.OnDrop(e); });
  // The press fields are cleared before OnEndDrag, while pointerDrag and dragging stay set until
  // it returns.
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  if (GameObject* drag = e.pointerDrag.Get(); drag && e.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.dragging = false;
  e.pointerDrag = nullptr;
  if (touch) {
    // A lifted finger exits only the nearest exit handler up from what it entered, not the chain.
    ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(e.pointerEnter.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    e.pointerEnter = nullptr;
    e.hovered.clear();
  } else if (go != e.pointerEnter.Get()) {
    // Leaving to null first makes shared ancestors exit and enter again; going straight to the new
    // object would leave them untouched.
    ExitAndEnter(e, nullptr);
    ExitAndEnter(e, go);
  }
  EndGesture(e);
}

// A mouse record outlives its gestures, so this count is what changes between one press and the
// next. It is raised after the last callback of the release.
void EventSystem::EndGesture(PointerEventData& e) { ++e.gesture_; }

void EventSystem::DragStep(PointerEventData& e) {
  if (!e.IsPointerMoving() || !e.pointerDrag.Get()) return;
  if (!e.dragging) {
    float t = pixelDragThreshold;
    // Compares squares to avoid a root: at threshold 10 a move of (6, 8) gives 100 >= 100 and
    // starts the drag. The distance runs from the press position, so slow moves over several
    // frames add up.
    if (!e.useDragThreshold || (e.pressPosition - e.position).SqrMagnitude() >= t * t) {
      ExecuteEvents::Execute<IBeginDragHandler>(e.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      // Set after the call, so OnBeginDrag still sees dragging as false. The first OnDrag follows
      // in the same step.
      e.dragging = true;
    }
  }
  if (!e.dragging) return;
  // A drag of another object cancels the press: "OnPointerUp" once and no click.
  if (e.pointerPress.Get() != e.pointerDrag.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

namespace {
// The nearest object that both lie on or under (null: different roots). Depths first, so a deep
// tree costs one climb rather than one per ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  // Levels the two before climbing in step: with depths 5 and 3, a first climbs two parents. Under
  // different roots both then reach null together.
  int da = a->depth(), db = b->depth();
  for (; da > db; --da) a = a->parent();
  for (; db > da; --db) b = b->parent();
  while (a && b && a != b) {
    a = a->parent();
    b = b->parent();
  }
  return a == b ? a : nullptr;
}
}  // namespace

void EventSystem::ExitAndEnter(PointerEventData& e, GameObject* newEnter) {
  auto exit = [&e](GameObject* o) {
    ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  };
  // With nothing on one side there is no shared ancestor to spare, so everything hovered exits.
  if (!newEnter || !e.pointerEnter.Get()) {
    // The list is taken out first, so exit handlers that touch e.hovered cannot disturb the loop
    // below.
    std::vector<Ref<GameObject>> hovered = std::move(e.hovered);
    e.hovered.clear();
    // Deepest first, as exits go up the chain.
    auto depth = [](const Ref<GameObject>& r) { return r.Get() ? r->depth() + 1 : 0; };
    // Empty references rank 0 and sort last; a live root ranks at least 1.
    std::stable_sort(hovered.begin(), hovered.end(), [&](const Ref<GameObject>& a, const Ref<GameObject>& b) { return depth(a) > depth(b); });
    for (auto& h : hovered) exit(h.Get());
    if (!newEnter) {
      e.pointerEnter = nullptr;
      return;
    }
  }
  if (e.pointerEnter.Get() == newEnter) return;
  GameObject* old = e.pointerEnter.Get();
  // Only the part of the chain that differs is notified: moving from child A to child B of one
  // panel exits A and enters B, and the panel hears nothing.
  GameObject* common = CommonRoot(old, newEnter);
  for (GameObject* t = old; t && t != common; t = t->parent()) {
    exit(t);
    auto& h = e.hovered;
    h.erase(std::remove_if(h.begin(), h.end(), [t](const Ref<GameObject>& r) { return r.Get() == t; }), h.end());
  }
  // Switched between the two loops, so exit handlers see the old object here and enter handlers
  // the new one.
  e.pointerEnter = newEnter;
  for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    e.hovered.emplace_back(t);
  }
}

void EventSystem::ProcessTouches() {
  auto& in = Input();
  std::sort(in.touches.begin(), in.touches.end(), [](const detail::TouchState& a, const detail::TouchState& b) { return a.id < b.id; });
  in.touchPoints.clear();
  for (auto& t : in.touches) {
    auto rec = Record(t.id);  // keep the record alive through its release
    // A new touch has no earlier position to measure from, so its first delta is zero.
    Vector2 delta = t.pressed ? Vector2{} : t.position - rec->position;
    in.touchPoints.push_back({t.id, t.position, delta, t.pressed, t.released});
    rec->delta = delta;
    rec->position = t.position;
    if (t.pressed) PressDefaults(*rec);
    RaycastInto(*rec);
    if (t.pressed) PressStep(*rec, true);
    // A touch that began and ended within one frame runs both steps, so a quick tap can still
    // click.
    if (t.released) {
      ReleaseStep(*rec, true);
      pointers_.erase(t.id);
      continue;
    }
    ExitAndEnter(*rec, rec->pointerCurrentRaycast.object());
    DragStep(*rec);
  }
  in.touches.erase(std::remove_if(in.touches.begin(), in.touches.end(), [](const detail::TouchState& t) { return t.released; }),
                   in.touches.end());
  // The pressed flag lasts one frame; left set, it would start a new press on the next one.
  for (auto& t : in.touches) t.pressed = false;
}

void EventSystem::ProcessMouse() {
  auto& in = Input();
  const int ids[3] = {PointerEventData::kMouseLeft, PointerEventData::kMouseRight, PointerEventData::kMouseMiddle};
  std::shared_ptr<PointerEventData> recs[3];
  bool still = in.wheel.SqrMagnitude() == 0;
  for (int b = 0; b < 3; ++b) {
    // Must be asked before Record, which creates the entry. A new record has no earlier cast to
    // reuse.
    const bool fresh = !pointers_.count(ids[b]);
    recs[b] = Record(ids[b]);
    recs[b]->delta = in.mouse - recs[b]->position;
    recs[b]->position = in.mouse;
    if (in.buttons[b].pressed) PressDefaults(*recs[b]);
    still = still && !fresh && recs[b]->delta == Vector2{} && !in.buttons[b].pressed && !in.buttons[b].released;
  }
  // A still mouse over a scene that did not change is over the same thing as at its last cast.
  const std::uint64_t scene = drawcache::HitRevision();
  bool followsScene = true;
  for (const BaseRaycaster* r : BaseRaycaster::All())
    if (r->isActiveAndEnabled() && !r->HitsFollowScene()) followsScene = false;
  // The old hit is reused only if every condition holds: a mouse at rest keeps its hit while the
  // revision stays 7 and casts again at 8.
  if (!still || !followsScene || !castFollowedScene_ || scene != castRevision_) {
    RaycastInto(*recs[0]);
    ++mouseRaycasts_;
    castRevision_ = scene;
    castFollowedScene_ = followsScene;
  }
  // The three buttons share one position, so one cast serves them all.
  for (int b = 1; b < 3; ++b) recs[b]->pointerCurrentRaycast = recs[0]->pointerCurrentRaycast;
  for (int b = 0; b < 3; ++b) {
    PointerEventData& e = *recs[b];
    if (in.buttons[b].pressed) PressStep(e, false);
    if (in.buttons[b].released) ReleaseStep(e, false);
    // Hover is followed each frame on the left button's record alone, so a plain move does not
    // send enter and exit three times.
    if (b == 0) ExitAndEnter(e, e.pointerCurrentRaycast.object());
    DragStep(e);
    in.buttons[b].pressed = in.buttons[b].released = false;
  }
  if (in.wheel.SqrMagnitude() > 0) {
    PointerEventData& e = *recs[0];
    e.scrollDelta = in.wheel;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.object(), [&](IScrollHandler& h) { h.OnScroll(e); });
    // The scroll amount is present only during the OnScroll call.
    e.scrollDelta = {};
  }
  in.wheel = {};
}

void EventSystem::Process() {
  auto& in = Input();
  // Taken out before any callback, so a focus change queued by a handler waits for the next step.
  std::vector<int> focus = std::move(in.focusChanges);
  in.focusChanges.clear();
  for (int f : focus) {
    if (!f) ReleaseAllPointers();
    Scene::SendApplicationFocus(f != 0);
  }
  // Raw polling: mouse button 0 or the first touch.
  const detail::TouchState* first = nullptr;
  // Touches are not sorted yet, so the lowest id is searched for. The flags are set before any
  // pointer handler runs, so those handlers can poll this frame's values.
  for (const auto& t : in.touches)
    if (!first || t.id < first->id) first = &t;
  in.primaryDown = in.buttons[0].pressed || (first && first->pressed);
  in.primaryUp = in.buttons[0].released || (first && first->released);
  in.primaryHeld = in.buttons[0].down || (first && !first->released);

  ProcessTouches();
  if (in.mousePresent) ProcessMouse();

  // Read after the pointer steps, so an object selected this frame gets its first OnUpdateSelected
  // at once.
  if (GameObject* sel = selected_.Get()) {
    BaseEventData d;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(d); });
  }
  in.keyboard.clear();
}

void EventSystem::ReleaseAllPointers() {
  // Works on a copy, which keeps each record alive and the loop valid while entries are erased
  // from the map.
  std::vector<std::pair<int, std::shared_ptr<PointerEventData>>> open(pointers_.begin(), pointers_.end());
  for (auto& [id, rec] : open) {
    PointerEventData& e = *rec;
    ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (GameObject* drag = e.pointerDrag.Get(); drag && e.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
    ExitAndEnter(e, nullptr);
    EndGesture(e);
    // Touch ids are not negative, so touch records go while the mouse records stay.
    if (id >= 0) pointers_.erase(id);
  }
  auto& in = Input();
  // Raw input is dropped too, so a button or finger held at this moment does not resume its press.
  in.touches.clear();
  for (auto& b : in.buttons) b = {};
}

// Sends no events. Clearing castFollowedScene_ forces the next mouse step to cast, whatever the
// revision is.
void EventSystem::Reset() {
  pointers_.clear();
  selected_ = nullptr;
  selecting_ = false;
  castRevision_ = 0;
  castFollowedScene_ = false;
}

}  // namespace engine

namespace {
const engine::StaticState::Registrar kRegistered("ui.events", [] { engine::EventSystem::current().Reset(); });
}  // namespace
