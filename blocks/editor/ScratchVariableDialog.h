#pragma once
// ScratchCreateVariable : engine::Component. The variable dialog: a name, one of three types
// (number, true or false, text) and the starting value, each type with its own control: a number
// field with the keypad, a true/false label that flips on a tap, a text field. Only the chosen
// type's control can be used. It makes a new global variable or edits one; editing opens with the
// variable's current name, type and value, so confirming never writes stale controls. A blank
// name, or a name another variable already has, is refused with a message.
#include <array>
#include <string>

#include "blocks/elements/ScratchFields.h"
#include "blocks/machine/RuntimeValue.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

struct ScratchVariableDialogView {
  engine::Ref<engine::GameObject> root{};  // shown while open
  engine::Ref<engine::Text> title{};
  engine::Ref<engine::InputField> name{};
  engine::Ref<ScratchNumpad> numpad{};          // the number value
  engine::Ref<ScratchBooleanLabel> boolean{};   // the true/false value
  engine::Ref<engine::GameObject> booleanButton{};  // holds the true/false label
  engine::Ref<engine::InputField> text{};       // the text value
  engine::Ref<engine::Text> message{};  // why a name was refused
  std::array<engine::Ref<engine::Image>, 3> typeButtons{};  // number, boolean, string
};

class ScratchCreateVariable : public engine::Component, public kit::IRequiredHandles {
public:
  explicit ScratchCreateVariable(ScratchVariableDialogView view) : view_(std::move(view)) {}

  // Opens for a new variable (empty name) or for editing variable `name`.
  void Show(const std::string& name);
  void ShowNew() { Show(""); }
  void SelectType(int type);
  // Creates or renames; false (the dialog stays open with the message) for a refused name.
  bool Confirm();
  void ConfirmClick() { Confirm(); }
  void Close();

  bool open() const;
  int type() const { return type_; }

  // The value of the chosen type's control (0 number, 1 boolean, 2 string).
  ScratchMachine::RuntimeValue Value() const;

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override;

private:
  void Refuse(const char* key);
  void ShowType();

  ScratchVariableDialogView view_;
  std::string editing_;  // empty: a new variable
  int type_ = 0;
};
