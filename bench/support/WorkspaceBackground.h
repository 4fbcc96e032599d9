#pragma once
// A point of the block workspace's own background, where a press pans the program: found by what
// a pointer there would hit, since where the program opens depends on its size and the screen.
#include <optional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace benchsupport {

inline std::optional<engine::Vector2> WorkspaceBackground() {
  std::vector<engine::RaycastResult> hits;
  for (const float y : {600.0f, 500.0f, 700.0f, 400.0f, 800.0f, 300.0f, 900.0f})
    for (float x = 60; x < 1880; x += 20) {
      engine::PointerEventData e;
      e.position = {x, y};
      hits.clear();
      engine::EventSystem::current().RaycastAll(e, hits);
      const engine::GameObject* top = hits.empty() ? nullptr : hits.front().object();
      if (top && top->name() == "WorkspaceBackground") return engine::Vector2{x, y};
    }
  return std::nullopt;
}

}  // namespace benchsupport
