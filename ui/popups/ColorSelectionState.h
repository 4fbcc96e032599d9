#pragma once
// ColorSelectionState : engine::Component. Colours a graphic by a form control's reported state
// (bound to its onStateChanged), the error state included.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/kit/Theme.h"
#include "ui/popups/SelectionState.h"

class ColorSelectionState : public engine::Component {
public:
  engine::ColorBlock colors;
  engine::Color errorColor = kit::Tint::ControlError;
  engine::Ref<engine::Graphic> graphic;  // its own graphic when unset

  // Cross-fades to the state's colour (at once when `instant`); nothing on an inactive object.
  void Apply(Zukiworks::UI::SelectionState state, bool instant);
};
