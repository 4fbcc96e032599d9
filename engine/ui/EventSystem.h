#pragma once
// EventSystem: pointer routing and the selected object.
//
// Each frame's input step, for each pointer (touches in id order, then the mouse): raycast (after
// a new press has set its gesture defaults), the press or the release step, then while still down
// (or for the mouse) the move step (enter and exit) and the drag step. The first hit is "the object
// under the pointer". Press object: the nearest "OnPointerDown" handler up from the hit (else the
// nearest click handler); drag object, chosen independently: the nearest "OnDrag" handler, told
// "OnInitializePotentialDrag" at once. A drag begins on the first move past the threshold (10 px,
// unless switched off); a drag object that differs from the press object cancels the click and
// sends the press object "OnPointerUp" at once. Release: "OnPointerUp" to the press object,
// "OnPointerClick" when the hit's nearest click handler is the press object and the gesture is still
// eligible, then while dragging "OnDrop" to the nearest drop handler under the pointer (unless the
// click fired) and "OnEndDrag" to the drag object. A lifted touch sends "OnPointerExit" only to the
// nearest exit handler up from its entered object; the mouse re-enters its whole chain when the
// release hit differs. Losing focus releases every open press and drag (no click, no drop).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem {
public:
  static EventSystem& current();

  float pixelDragThreshold = 10;  // pixels

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // "OnDeselect" to the old selection, then "OnSelect" to the new one; re-entrant calls are refused.
  void SetSelectedGameObject(GameObject* object, BaseEventData* data = nullptr);
  bool alreadySelecting() const { return selecting_; }

  // Every hit at eventData.position, topmost first (overlay before camera canvases, higher sort
  // order first, then reverse draw order), after each raycaster's own filtering.
  void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results);
  // The object under a pointer as of this frame's raycast (mouse −1 by default).
  GameObject* ObjectUnderPointer(int pointerId = PointerEventData::kMouseLeft) const;
  // The live record of a pointer (null when that pointer has none now).
  std::shared_ptr<PointerEventData> pointer(int pointerId) const;
  // A handle to a record a handler was given, to keep past the call (empty for a record the
  // event system does not own, such as one a test or a forwarder made).
  PointerEventHandle HandleOf(const PointerEventData& record) const;

  // The input step (the frame loop's input hook).
  void Process();
  // Releases every open pointer: up to the press object, end-drag to the drag object if dragging,
  // no click or drop, exits; touch records retire.
  void ReleaseAllPointers();
  // Forgets records and the selection (tests).
  void Reset();

  // A still mouse (no move, button or wheel) over a scene that did not change since its last
  // raycast keeps that raycast: nothing it could hit moved, came, went or was switched (the hit
  // revision of DrawCache.h), and every raycaster's hits follow from the scene. Hovering costs
  // nothing at rest. Touches are cast every frame while down.
  // Mouse raycasts this event system has cast (tests, benchmarks).
  std::uint64_t mouseRaycasts() const { return mouseRaycasts_; }

private:
  std::shared_ptr<PointerEventData>& Record(int id);
  void PressDefaults(PointerEventData& e);
  void RaycastInto(PointerEventData& e);
  void PressStep(PointerEventData& e, bool touch);
  void ReleaseStep(PointerEventData& e, bool touch);
  void DragStep(PointerEventData& e);
  void ExitAndEnter(PointerEventData& e, GameObject* newEnter);
  void EndGesture(PointerEventData& e);
  void ProcessTouches();
  void ProcessMouse();

  std::map<int, std::shared_ptr<PointerEventData>> pointers_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  // The hit revision at the mouse's last raycast, and whether every raycaster then followed the scene.
  std::uint64_t castRevision_ = 0;
  bool castFollowedScene_ = false;
  std::uint64_t mouseRaycasts_ = 0;
};

}  // namespace engine
