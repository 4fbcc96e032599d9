#pragma once
// ScratchFieldEditors : engine::Component. Sits on the workspace content and opens the editor of
// the field a child taps inside a block: the keypad for a number field, the next entry for a
// drop-down, the other value for a true/false field. Palette pictures are outside the content, so
// their fields never open.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

class ScratchNumpad;

class ScratchFieldEditors : public engine::Component, public engine::IPointerClickHandler {
public:
  // Opens the keypad for `numpad` (the screen builds the window).
  explicit ScratchFieldEditors(std::function<void(ScratchNumpad&)> openKeypad) : openKeypad_(std::move(openKeypad)) {}

  void OnPointerClick(engine::PointerEventData& e) override;

private:
  std::function<void(ScratchNumpad&)> openKeypad_;
};
