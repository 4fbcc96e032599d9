#pragma once
// ScratchBin : engine::Component. The palette's trash bin as the dragged blocks see it. The
// palette puts one on its own object and sets `show`; a dragged block or reporter calls Show(true)
// while the pointer is over the palette, Show(false) otherwise and when the drag ends, and
// destroys itself when it is let go over the palette (Over). It tells its screen's session when
// it wakes, where the dragged blocks find it.
#include <functional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventData.h"

class ScratchBin : public engine::Component {
public:
  // Shows or hides the bin (the palette's ShowBin).
  std::function<void(bool show)> show;
  // Whether a screen point (pixels, y up) lies over the palette. When unset, the pointer is over
  // the palette when the object under it has this bin's object among its parents.
  std::function<bool(engine::Vector2 screenPoint)> contains;

  void Show(bool on) const {
    if (show) show(on);
  }
  bool Over(const engine::PointerEventData& e) const {
    if (contains) return contains(e.position);
    engine::GameObject* hit = e.pointerCurrentRaycast.object();
    return hit && hit->GetComponentInParent<ScratchBin>(true) == this;
  }

protected:
  void Awake() override;
};
