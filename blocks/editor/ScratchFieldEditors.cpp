#include "blocks/editor/ScratchFieldEditors.h"

#include "blocks/editor/ScratchWorkspace.h"
#include "blocks/elements/ScratchFields.h"
#include "engine/scene/GameObject.h"

void ScratchFieldEditors::OnPointerClick(engine::PointerEventData& e) {
  engine::GameObject* hit = e.pointerPressRaycast.object();
  if (!hit) hit = e.pointerCurrentRaycast.object();
  if (!hit || !hit->IsChildOf(gameObject())) return;
  if (auto* pad = hit->GetComponentInParent<ScratchNumpad>()) {
    if (pad->Enabled() && openKeypad_) openKeypad_(*pad);
    return;
  }
  if (auto* pop = hit->GetComponentInParent<ScratchPopdown>()) {
    const int n = static_cast<int>(pop->values().size());
    for (int step = 1; step <= n; ++step) {
      const int i = (pop->selected + step) % n;
      const auto& shown = pop->visible();
      if (static_cast<std::size_t>(i) >= shown.size() || shown[static_cast<std::size_t>(i)]) {
        pop->Select(i);
        break;
      }
    }
    return;
  }
  if (auto* flag = hit->GetComponentInParent<ScratchBooleanLabel>()) flag->Toggle();
}
