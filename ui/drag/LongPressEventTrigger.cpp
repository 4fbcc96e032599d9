/*
 * Times a press from frame to frame and raises an event once it has lasted long enough. Pointer
 * down starts the timing; release, exit, drag begin and disabling all end it through Cancel.
 */
#include "ui/drag/LongPressEventTrigger.h"

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

void LongPressEventTrigger::OnPointerDown(engine::PointerEventData& e) {
  timePressStarted_ = engine::Time::FrameTime();
  isPointerDown_ = true;
  longPressTriggered_ = false;
  // A handle is kept because the record is needed in later frames, when it may be gone.
  ed_ = engine::PointerEventHandle(engine::EventSystem::current().pointer(e.pointerId));
}

void LongPressEventTrigger::Cancel() {
  isPointerDown_ = false;
  ed_ = {};
}

void LongPressEventTrigger::OnPointerUp(engine::PointerEventData&) { Cancel(); }
void LongPressEventTrigger::OnPointerExit(engine::PointerEventData&) { Cancel(); }
void LongPressEventTrigger::OnBeginDrag(engine::PointerEventData&) { Cancel(); }

void LongPressEventTrigger::Update() {
  if (!isPointerDown_ || longPressTriggered_) return;
  // With a threshold of 1, a press of exactly 1.0 s still waits and one of 1.02 s fires.
  if (engine::Time::FrameTime() - timePressStarted_ <= durationThreshold) return;
  if (auto* e = ed_.Get()) e->eligibleForClick = false;
  // Set before the event is raised, so listeners already see the press as triggered.
  longPressTriggered_ = true;
  onLongPress.Raise();
}
