#pragma once
// Recipes: a block program as it is captured from the editor when it is built at Start. A recipe
// holds values only (the numbers, texts, drop-down entries and pictures the fields held then) and
// builds fresh runtime objects for a machine each time it is called: once per run, and once per
// call for a function body. So nothing that runs reads the editor: an edit made during a run takes
// effect at the next Start.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "blocks/machine/FieldValue.h"

namespace ScratchMachine {

class Machine;
class Block;
class Variable;
class InputMap;

// Builds a chain (its Next chain and inner chains with it); empty for no chain.
using BlockRecipe = std::function<Block*(Machine&)>;
// Builds a runtime value with its inputs; never empty where a value is expected.
using ValueRecipe = std::function<Variable*(Machine&)>;

// The inputs of a block as captured: its value slots and its fields, by part name, in the order
// the parts were added to the block.
class InputsRecipe {
public:
  void AddValue(std::string name, ValueRecipe value) { values_.emplace_back(std::move(name), std::move(value)); }
  void AddField(std::string name, FieldValue value) { fields_.emplace_back(std::move(name), std::move(value)); }
  bool Empty() const { return values_.empty() && fields_.empty(); }
  // The runtime inputs for `machine`: the values built in order, the fields as captured.
  InputMap Build(Machine& machine) const;

private:
  std::vector<std::pair<std::string, ValueRecipe>> values_;
  std::vector<std::pair<std::string, FieldValue>> fields_;
};

}  // namespace ScratchMachine
