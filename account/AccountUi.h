#pragma once
// Small steps every account screen takes on its handles: show or hide what a handle points at,
// and put a message on a label and show it.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/kit/Text.h"

namespace Zukiworks::User {

// Activates or deactivates the object of `handle` (a component or an object); nothing when gone.
template <class T>
void SetShown(const engine::Ref<T>& handle, bool shown) {
  if (T* target = handle.Get()) {
    if constexpr (std::is_base_of_v<engine::GameObject, T>) target->SetActive(shown);
    else target->gameObject()->SetActive(shown);
  }
}

// Shows `text` on `label` and the label itself.
inline void Say(const engine::Ref<engine::Text>& label, const kit::Text& text) {
  kit::SetText(label.Get(), text);
  SetShown(label, true);
}

// The text of a field; empty when it is gone.
inline std::string TextOf(const engine::Ref<engine::InputField>& field) { return field.Get() ? field.Get()->text() : std::string(); }

inline void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (auto* b = button.Get()) b->SetInteractable(on);
}

}  // namespace Zukiworks::User
