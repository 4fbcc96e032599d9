#pragma once
// ScratchVariable : ScratchElement. A reporter block: a rounded or hexagonal value block that
// sits in a typed slot of another block.
#include "blocks/elements/ScratchElement.h"

class ScratchVariableConnector;

class ScratchVariable : public ScratchElement {
public:
  // Flags: what a reporter gives, or what a slot accepts.
  enum Type : int { None = 0, Number = 1, Boolean = 2, String = 4 };

  Type type = None;

  // Sets the horizontal padding from the first and last part (boolean: 10 beside a boolean
  // field, 40 beside a drop-down; number: 8 beside a number field).
  void Build() override;

  // The slot holding it: the nearest value connector on its own object or above.
  ScratchVariableConnector* parent() const;
};
