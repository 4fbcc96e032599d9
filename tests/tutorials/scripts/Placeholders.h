#pragma once
// The tour's placeholders, as a test finds them in the program.
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace tutorialplay {

// The placeholder showing at content position (x, y); none when no such one shows.
inline engine::GameObject* PlaceholderAt(float x, float y) {
  engine::GameObject* content = engine::Scene::FindWithTag("Content");
  for (int i = 0; content && i < content->childCount(); ++i) {
    engine::GameObject* c = content->child(i);
    const engine::Vector3 p = c->transform().localPosition();
    if (c->name() == "Placeholder" && c->activeInHierarchy() && !c->IsDestroying() && std::abs(p.x - x) < 1 && std::abs(p.y - y) < 1) return c;
  }
  return nullptr;
}

}  // namespace tutorialplay
