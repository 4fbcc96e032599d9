#pragma once
// The eraser. Erasable (component): an overlay inside an erasable element (state, loop, arrow,
// action or trigger tile), active only in erase mode: a press on it erases its element, and a
// pressed finger sliding onto it erases it too, so one stroke erases several. The overlay moves
// to the root canvas before its element goes, so it still gets the press's release. Erase mode
// stays on after erasing. EraserSurface (component, on the workspace background): a release on
// it, not on an element, ends erase mode.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class Erasable : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerEnterHandler {
public:
  engine::Ref<engine::GameObject> target;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
};

class EraserSurface : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData& e) override;
};
