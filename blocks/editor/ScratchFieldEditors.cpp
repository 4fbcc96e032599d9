/*
 * Sends a tap on its object to the field under the finger, through the keypad or list opener it
 * was given or by a direct toggle.
 */
#include "blocks/editor/ScratchFieldEditors.h"

#include "blocks/editor/ScratchWorkspace.h"
#include "blocks/elements/ScratchFields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

void ScratchFieldEditors::OnPointerClick(engine::PointerEventData& e) {
  // The topmost field under the finger: a caption drawn over a field does not hide it.
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::current().RaycastAll(e, hits);
  engine::GameObject* hit = nullptr;
  for (const auto& h : hits) {
    engine::GameObject* o = h.object();
    // Hits outside this object are passed over, so the program and a dialog card each serve their
    // own fields.
    if (!o || !o->IsChildOf(gameObject())) continue;
    if (o->GetComponentInParent<ScratchNumpad>() || o->GetComponentInParent<ScratchPopdown>() || o->GetComponentInParent<ScratchBooleanLabel>()) {
      hit = o;
      break;
    }
  }
  if (!hit) return;
  if (auto* pad = hit->GetComponentInParent<ScratchNumpad>()) {
    // A disabled number field still uses up the tap.
    if (pad->Enabled() && openKeypad_) openKeypad_(*pad);
    return;
  }
  if (auto* pop = hit->GetComponentInParent<ScratchPopdown>()) {
    if (openList_) openList_(*pop);
    return;
  }
  if (auto* flag = hit->GetComponentInParent<ScratchBooleanLabel>()) flag->Toggle();
}
