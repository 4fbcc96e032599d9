#pragma once
// The form controls that report their visual state so that their builders can colour their parts
// (ColorSelectionState): Zukiworks::UI::Button : engine::Button, Zukiworks::UI::Dropdown :
// engine::Dropdown (its arrow turns while the list is open) and Zukiworks::UI::InputField :
// engine::InputField (with an error state that lasts until the next edit). Each raises
// onStateChanged once when created, with instant = true, and after every state transition.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/popups/SelectionState.h"

namespace Zukiworks::UI {

using StateChangedEvent = engine::Event<SelectionState, bool>;

// The toolkit's state as the app's.
inline SelectionState StateOf(engine::Selectable::SelectionState s) { return static_cast<SelectionState>(static_cast<int>(s)); }

class Button : public engine::Button {
public:
  StateChangedEvent onStateChanged;

protected:
  void Awake() override;
  void DoStateTransition(engine::Selectable::SelectionState state, bool instant) override;
};

class Dropdown : public engine::Dropdown {
public:
  engine::Ref<engine::RectTransform> arrow;
  StateChangedEvent onStateChanged;
  bool dropdown() const { return dropdown_; }

protected:
  void Awake() override;
  // Ignored entirely while the list is open.
  void DoStateTransition(engine::Selectable::SelectionState state, bool instant) override;
  engine::GameObject* CreateDropdownList(const engine::Template& listTemplate) override;
  void DestroyDropdownList(engine::GameObject* list) override;

private:
  bool dropdown_ = false;
};

class InputField : public engine::InputField {
public:
  engine::Ref<engine::Text> hint;  // shown under the field
  StateChangedEvent onStateChanged;
  bool showError() const { return showError_; }
  // Shows `message` in the hint and keeps the field in the Error state until the user edits it.
  void Error(const std::string& message);

protected:
  void Awake() override;
  // Ignored entirely while an error is shown.
  void DoStateTransition(engine::Selectable::SelectionState state, bool instant) override;

private:
  void TextChanged();
  bool showError_ = false;
};

}  // namespace Zukiworks::UI

// ProjectNamePencil : engine::Component. Keeps the pencil icon at the right end of a centred,
// editable project name.
class ProjectNamePencil : public engine::Component {
public:
  engine::Ref<engine::Text> text;

protected:
  void LateUpdate() override;
};
