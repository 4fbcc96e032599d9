#pragma once
// ScratchFieldEditors : engine::Component. Sits on the workspace content and opens the editor of
// the field a child taps inside a block: the keypad for a number field, the list of a drop-down,
// the other value for a true/false field. Palette pictures are outside the content, so
// their fields never open.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

class ScratchNumpad;
class ScratchPopdown;

class ScratchFieldEditors : public engine::Component, public engine::IPointerClickHandler {
public:
  // Open the keypad for a number field and the list of a drop-down (the screen builds the windows).
  ScratchFieldEditors(std::function<void(ScratchNumpad&)> openKeypad, std::function<void(ScratchPopdown&)> openList)
      : openKeypad_(std::move(openKeypad)), openList_(std::move(openList)) {}

  void OnPointerClick(engine::PointerEventData& e) override;

private:
  std::function<void(ScratchNumpad&)> openKeypad_;
  std::function<void(ScratchPopdown&)> openList_;
};
