#include "tutorials/tours/ScenarioRaycaster.h"

#include <algorithm>

void ScenarioRaycaster::Raycast(engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& results) {
  const std::size_t first = results.size();
  GraphicRaycaster::Raycast(eventData, results);
  if (!filter) return;
  // A copy: a filter may replace itself (a step that ends a tour from inside a raycast).
  const auto admit = filter;
  auto end = std::remove_if(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
                            [&](const engine::RaycastResult& hit) { return !admit(hit.object(), eventData); });
  results.erase(end, results.end());
}
