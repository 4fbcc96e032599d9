/*
 * Finds the components that list handles by casting across from engine::Component, then formats
 * each unresolved handle for a failure message.
 */
#include "support/RequiredHandles.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "support/ScreenGeometry.h"
#include "ui/kit/RequiredHandles.h"

namespace testsupport {

std::vector<std::string> UnresolvedRequiredHandles() {
  std::vector<std::string> out;
  for (auto* component : engine::Scene::FindObjectsOfType<engine::Component>(true)) {
    auto* required = dynamic_cast<const kit::IRequiredHandles*>(component);
    if (!required) continue;
    // A fresh list per component keeps one component's handles from being reported again under
    // another object's path.
    std::vector<kit::HandleStatus> handles;
    required->ListRequiredHandles(handles);
    for (const auto& h : handles)
      if (!h.resolved) out.push_back(h.name + " (on " + PathOf(*component->gameObject()) + ")");
  }
  return out;
}

}  // namespace testsupport
