#pragma once
// ScratchVariableChoice (component, on a variable statement: set, change, append): keeps the
// statement's variable drop-down listing the global variables of its type as they come and go.
#include <string>

#include "blocks/elements/ScratchFields.h"
#include "blocks/machine/RuntimeValue.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ScratchVariableChoice : public engine::Component {
public:
  engine::Ref<ScratchPopdown> popdown;
  ScratchMachine::ValueType type = ScratchMachine::ValueType::Number;
  // Lists the global variables of the block's type and keeps the selected name when it is
  // still listed (else selects the first entry).
  void GlobalVariablesChanged(const ScratchMachine::VariableMap& globalVariables);

protected:
  void DeclareMessages(engine::MessageTable& table) override;
};
