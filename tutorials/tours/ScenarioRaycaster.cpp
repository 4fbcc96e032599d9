/*
 * Casts as its base class does, strikes out the hits the filter rejects, and reports a press whose
 * topmost hit was among them.
 */
#include "tutorials/tours/ScenarioRaycaster.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/UiInput.h"

void ScenarioRaycaster::Raycast(engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& results) {
  // Hits already in the list are not put to the filter.
  const std::size_t first = results.size();
  GraphicRaycaster::Raycast(eventData, results);
  if (!filter) return;
  // A copy: a filter may replace itself (a step that ends a tour from inside a raycast).
  const auto admit = filter;
  std::size_t asked = 0;
  bool topRefused = false;
  auto end = std::remove_if(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(), [&](const engine::RaycastResult& hit) {
    const bool refused = !admit(hit.object(), eventData);
    if (asked++ == 0) topRefused = refused;
    return refused;
  });
  results.erase(end, results.end());
  if (topRefused && onRefusedPress && engine::UiInput::PrimaryDown() && engine::Time::FrameCount() != refusedFrame_) {
    // Stamped before the call, so further casts in this frame do not report the press again.
    refusedFrame_ = engine::Time::FrameCount();
    const auto refusedPress = onRefusedPress;
    refusedPress();
  }
}
