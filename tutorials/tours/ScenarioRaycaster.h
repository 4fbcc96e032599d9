#pragma once
// ScenarioRaycaster : engine::GraphicRaycaster. The raycaster of a canvas that a tour may restrict:
// the running tour's filter drops every hit it rejects, so a dropped hit neither receives nor
// blocks and the pointer reaches the next admitted object beneath, through overlays. Without a
// filter it is the plain raycaster.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/Raycaster.h"

class ScenarioRaycaster : public engine::GraphicRaycaster {
public:
  // Asked for every hit of this canvas; may edit the pointer record for the gesture. Null admits all.
  std::function<bool(engine::GameObject* hit, engine::PointerEventData& event)> filter;
  // Called once for a press whose topmost hit the filter drops, so the tour can show the way again
  // at once rather than refuse in silence.
  std::function<void()> onRefusedPress;

  void Raycast(engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& results) override;
  // A filter may answer from any state: a pointer over it is cast every frame.
  bool HitsFollowScene() const override { return !filter; }

private:
  std::int64_t refusedFrame_ = -1;
};
