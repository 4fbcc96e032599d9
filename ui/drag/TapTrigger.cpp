/*
 * Decides at release whether a press was a tap; travel of exactly the threshold is not.
 */
#include "ui/drag/TapTrigger.h"

#include "engine/ui/EventSystem.h"

void TapTrigger::OnPointerUp(engine::PointerEventData& e) {
  const float t = engine::EventSystem::current().pixelDragThreshold;
  if (e.dragging || (e.position - e.pressPosition).SqrMagnitude() >= t * t) return;
  onTap.Invoke();
}
