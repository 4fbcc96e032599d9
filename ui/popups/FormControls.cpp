/*
 * Passes the toolkit's state changes on as onStateChanged, but holds them back while a dropdown's
 * list is open or an input field shows an error. The base class acts first and the event follows,
 * so listeners hear of a state the toolkit has already handled. The pencil at the end is separate
 * and follows a text's width.
 */
#include "ui/popups/FormControls.h"

#include "engine/scene/GameObject.h"

namespace Zukiworks::UI {

void Button::Awake() {
  engine::Button::Awake();
  onStateChanged.Raise(StateOf(currentSelectionState()), true);
}

void Button::DoStateTransition(engine::Selectable::SelectionState state, bool instant) {
  engine::Button::DoStateTransition(state, instant);
  onStateChanged.Raise(StateOf(state), instant);
}

void Dropdown::Awake() {
  engine::Dropdown::Awake();
  onStateChanged.Raise(StateOf(currentSelectionState()), true);
}

void Dropdown::DoStateTransition(engine::Selectable::SelectionState state, bool instant) {
  if (dropdown_) return;
  engine::Dropdown::DoStateTransition(state, instant);
  onStateChanged.Raise(StateOf(state), instant);
}

engine::GameObject* Dropdown::CreateDropdownList(const engine::Template& listTemplate) {
  // Comes before the flag is set, because DoStateTransition drops every change once it is.
  Select();
  dropdown_ = true;
  if (auto* a = arrow.Get()) a->SetLocalEulerZ(180);
  return engine::Dropdown::CreateDropdownList(listTemplate);
}

void Dropdown::DestroyDropdownList(engine::GameObject* list) {
  // Cleared before the base call, so that a transition raised during it gets through.
  dropdown_ = false;
  if (auto* a = arrow.Get()) a->SetLocalEulerZ(0);
  engine::Dropdown::DestroyDropdownList(list);
}

void InputField::Awake() {
  engine::InputField::Awake();
  engine::Ref<InputField> self = ref<InputField>();
  onValueChanged.AddListener([self](const std::string&) {
    if (auto* f = self.Get()) f->TextChanged();
  });
  onStateChanged.Raise(StateOf(currentSelectionState()), true);
}

void InputField::Error(const std::string& message) {
  showError_ = true;
  if (auto* h = hint.Get()) h->SetText(message);
  onStateChanged.Raise(Zukiworks::UI::SelectionState::Error, true);
}

void InputField::DoStateTransition(engine::Selectable::SelectionState state, bool instant) {
  if (showError_) return;
  engine::InputField::DoStateTransition(state, instant);
  onStateChanged.Raise(StateOf(state), instant);
}

void InputField::TextChanged() {
  if (!showError_) return;
  showError_ = false;
  if (auto* h = hint.Get()) h->SetText("");
  // Transitions during the error were dropped, so listeners are given the state the field has now.
  onStateChanged.Raise(StateOf(currentSelectionState()), true);
}

}  // namespace Zukiworks::UI

void ProjectNamePencil::LateUpdate() {
  auto* t = text.Get();
  if (!t) return;
  float w = t->preferredWidth();
  transform().SetPosition(t->transform().position());
  // The text is centred, so half its width reaches its right end: a text 120 wide moves the pencil
  // by 60.
  transform().SetLocalPosition(transform().localPosition() + engine::Vector3{w / 2, 0, 0});
}
