#include "ui/popups/ColorSelectionState.h"

#include "engine/scene/GameObject.h"

void ColorSelectionState::Apply(Zukiworks::UI::SelectionState state, bool instant) {
  if (!gameObject()->activeInHierarchy()) return;
  engine::Graphic* g = graphic.Get();
  if (!g) g = gameObject()->GetComponent<engine::Graphic>();
  if (!g) return;
  // The toolkit's five states in their numeric order, then the added error state; any other number is black.
  const engine::Color block[] = {colors.normalColor, colors.highlightedColor, colors.pressedColor, colors.selectedColor,
                                 colors.disabledColor, errorColor};
  int index = static_cast<int>(state);
  engine::Color c = index >= 0 && index < 6 ? block[index] : engine::Color::Black();
  g->CrossFadeColor(c, instant ? 0 : colors.fadeDuration, true, true);
}
