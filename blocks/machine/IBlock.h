#pragma once
// IBlock, IVariable: implemented by the editor's block and value components. When the program is
// built at Start, each turns its editor object into a recipe that holds what its fields hold then
// (Recipe.h); the runtime builds from the recipe and never calls back into the editor.
#include "blocks/machine/Recipe.h"

namespace ScratchMachine {

class IBlock {
public:
  virtual ~IBlock() = default;
  // The recipe of this block with its whole Next chain and inner chains; never empty.
  virtual BlockRecipe Compile() const = 0;
};

class IVariable {
public:
  virtual ~IVariable() = default;
  // The recipe of this value with its inputs; never empty.
  virtual ValueRecipe Compile() const = 0;
};

}  // namespace ScratchMachine
