#pragma once
// The visual states a form control reports: the toolkit's five, passed through, and Error for input fields.
namespace Zukiworks::UI {

struct Selectable {
  enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4, Error = 5 };
};
using SelectionState = Selectable::SelectionState;

}  // namespace Zukiworks::UI
