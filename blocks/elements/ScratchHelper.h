#pragma once
// ScratchHelper: the nearest-object search of block snapping (and of the flow editor).
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

struct ScratchHelper {
  // The live element whose world position is nearest to `target`'s in x and y (strictly nearer
  // replaces, so ties keep the earlier one), with that distance; null and the largest float
  // when none is left.
  template <class T>
  static std::pair<T*, float> FindNearest(const std::vector<engine::Ref<T>>& array, const engine::Component& target) {
    float distance = std::numeric_limits<float>::max();
    T* result = nullptr;
    engine::Vector3 to = target.transform().position();
    for (const auto& ref : array) {
      T* element = ref.Get();
      if (element == nullptr) continue;
      engine::Vector3 p = element->transform().position();
      float dx = p.x - to.x, dy = p.y - to.y;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d < distance) {
        distance = d;
        result = element;
      }
    }
    return {result, distance};
  }
};
