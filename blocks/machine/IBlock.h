#pragma once
// IBlock, IVariable: implemented by the editor's block and value components; they turn an
// editor object into a fresh runtime object for a machine on every call. The machine owns what
// they build.
namespace ScratchMachine {

class Machine;
class Block;
class Variable;

class IBlock {
public:
  virtual ~IBlock() = default;
  // The runtime block with its whole Next chain and inner chains; never null.
  virtual Block* GetBlock(Machine& machine) = 0;
};

class IVariable {
public:
  virtual ~IVariable() = default;
  // The runtime value with its inputs; never null.
  virtual Variable* GetVariable(Machine& machine) = 0;
};

}  // namespace ScratchMachine
