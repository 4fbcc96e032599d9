/*
 * Writes the number of the tile's action, or else its trigger, into the label whenever it changes.
 */
#include "statemachine/editor/TileNumber.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/Trigger.h"
#include "ui/kit/Bind.h"

void TileNumber::Update() {
  Action* action = action_.Get();
  Trigger* trigger = trigger_.Get();
  if (!action && !trigger) {
    // As DataHolder::elementNumber reads it: the action's, else the trigger's.
    if ((action = GetComponent<Action>())) action_ = engine::Ref<Action>(action);
    else if ((trigger = GetComponent<Trigger>())) trigger_ = engine::Ref<Trigger>(trigger);
  }
  const int n = action ? action->elementNumber() : trigger ? trigger->elementNumber() : 0;
  // shown_ starts at -1, so element number 0 still counts as new on the first frame and shows "1".
  if (n == shown_) return;
  shown_ = n;
  if (auto* t = kit::Ref(label, "TileNumber.label")) t->SetText(std::to_string(n + 1));
}
