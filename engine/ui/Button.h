#pragma once
// Button : Selectable — a primary click on an active, interactable button calls its listeners.
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
  Signal<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks it from code (same checks as a pointer click).
  void Press();
};

}  // namespace engine
