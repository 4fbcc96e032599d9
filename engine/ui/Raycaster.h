#pragma once
// Raycasters find what lies under a pointer. A canvas whose contents take pointer events carries a
// GraphicRaycaster, a nested canvas too (a drop-down list, a pop-up above its blocker): each hits
// only the graphics whose nearest canvas is its own. A subclass may remove hits it rejects (a
// removed hit neither receives nor blocks) and edit the record, as the guided tours do; it only
// ever sees its own canvas's hits.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

class Canvas;

class BaseRaycaster : public Component {
public:
  // Appends every hit at eventData.position; `results` holds only this raycaster's hits.
  virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
  virtual CanvasCamera* eventCamera() const { return nullptr; }
  // Whether its hits follow from the scene alone (poses, switches, structure), so a still pointer
  // over an unchanged scene keeps them; one that filters by other state is asked every frame.
  virtual bool HitsFollowScene() const { return false; }
  // Every enabled raycaster, in the order they were enabled.
  static const std::vector<BaseRaycaster*>& All();

protected:
  void OnEnable() override;
  void OnDisable() override;
};

// GraphicRaycaster : BaseRaycaster — hits the graphics whose nearest canvas is its own, by
// rectangle: enabled raycast targets on active objects that pass every filter up to their canvas.
class GraphicRaycaster : public BaseRaycaster {
public:
  void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  CanvasCamera* eventCamera() const override;
  bool HitsFollowScene() const override { return true; }
  Canvas* canvas() const;
};

}  // namespace engine
