#pragma once
// kit::DialogQueue : engine::Component. On a dialog layer: of the dialogs that are active (their
// own components decide that), the first in sibling order is shown and the others wait hidden;
// the backdrop is up while any is active and takes every touch meanwhile.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace kit {

class DialogQueue : public engine::Component {
public:
  explicit DialogQueue(engine::Ref<engine::GameObject> backdrop) : backdrop_(std::move(backdrop)) {}
  // The dialog shown now; null when none is active.
  engine::GameObject* Front() const;
  // Applies the rule at once (also every frame, after the updates).
  void Refresh();

protected:
  void LateUpdate() override { Refresh(); }
  void Start() override { Refresh(); }

private:
  engine::Ref<engine::GameObject> backdrop_;
};

}  // namespace kit
