#pragma once
// The records pointer and selection events carry.
//
// One PointerEventData per pointer lives for the whole gesture (a touch from press to release,
// the mouse always) and is passed by reference to every handler; handlers may edit it (clear
// eligibleForClick, switch the drag threshold off, replace pointerDrag) and the edits hold for
// the rest of the gesture. To keep it past the call, take a PointerEventHandle: it reads as gone
// once the gesture ended.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

class BaseRaycaster;
class CanvasCamera;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<BaseRaycaster> module;
  float distance = 0;
  Vector3 worldPosition;     // on the hit rectangle's plane; (x, y, 0) on overlay canvases
  Vector2 screenPosition;
  int sortingOrder = 0;
  int depth = 0;             // draw index within its canvas unit (later is on top)
  int unitRank = 0;          // draw rank of its canvas unit (later is on top)
  GameObject* object() const { return gameObject.Get(); }
  bool isValid() const { return gameObject.Get() != nullptr; }
  // The camera of the hit's canvas; null on overlay canvases.
  CanvasCamera* eventCamera() const;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// Selection events ("OnSelect", "OnDeselect", "OnUpdateSelected").
class BaseEventData {
public:
  virtual ~BaseEventData() = default;
  bool used = false;
  void Use() { used = true; }
};

class PointerEventData : public BaseEventData {
public:
  static constexpr int kMouseLeft = -1, kMouseRight = -2, kMouseMiddle = -3;

  int pointerId = kMouseLeft;     // mouse −1, −2, −3; touches from 0
  Vector2 position;               // pixels, y up
  Vector2 delta;                  // movement since the previous frame
  Vector2 pressPosition;
  Vector2 scrollDelta;            // wheel notches this frame
  InputButton button = InputButton::Left;

  RaycastResult pointerCurrentRaycast;  // this frame's first hit
  RaycastResult pointerPressRaycast;    // the hit at the press

  Ref<GameObject> pointerEnter;              // the entered object
  std::vector<Ref<GameObject>> hovered;      // the chain that got enter
  Ref<GameObject> pointerPress;              // press object (writable)
  Ref<GameObject> rawPointerPress;           // what was under the pointer at the press
  Ref<GameObject> pointerClick;              // click object at the press
  Ref<GameObject> pointerDrag;               // drag object (writable; clearing it ends the drag)

  bool eligibleForClick = false;
  bool useDragThreshold = true;
  bool dragging = false;

  CanvasCamera* pressEventCamera() const { return pointerPressRaycast.eventCamera(); }
  CanvasCamera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera(); }
  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0; }
  // Bumped when a gesture ends; handles taken before read as gone.
  std::uint64_t gesture() const { return gesture_; }

private:
  friend class EventSystem;
  std::uint64_t gesture_ = 1;
};

// A weak handle to a pointer record for one gesture.
class PointerEventHandle {
public:
  PointerEventHandle() = default;
  PointerEventHandle(const std::shared_ptr<PointerEventData>& data)  // NOLINT: taken from the event system
      : data_(data), gesture_(data ? data->gesture() : 0) {}
  // The record while its gesture lasts, else null.
  PointerEventData* Get() const {
    auto d = data_.lock();
    return d && d->gesture() == gesture_ ? d.get() : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { data_.reset(); }

private:
  std::weak_ptr<PointerEventData> data_;
  std::uint64_t gesture_ = 0;
};

}  // namespace engine
