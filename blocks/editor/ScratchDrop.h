#pragma once
// ScratchDrop : engine::Component. Carries a block just made from the palette: it follows the
// finger, shows the palette's bin while over the palette, and when let go either goes into the bin
// or lands in the workspace content, hanging on the nearest free connector within SnapDistance
// (a reporter: into the nearest empty slot of its type).
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

class ScratchDrop : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
  // Content units.
  static constexpr float SnapDistance = 150;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  // Puts `block` (a block or a reporter) under `content` where it is on screen and hangs it on the
  // nearest fitting connector within SnapDistance; true when it hung.
  static bool Land(engine::GameObject* block, engine::GameObject* content);

private:
  void Follow(engine::PointerEventData& e);
  engine::Vector3 grab_{};
};
