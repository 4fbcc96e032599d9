#pragma once
// The kind components of statement blocks: each sits on a block's object (beside its
// ScratchBlock) and builds the block's runtime object, in this order: the inner chains, the
// inputs, then the runtime block, after the Next chain below it (so ids run from the last
// block of a chain to the first). Everything is captured into a recipe when the program is built
// at Start: a running block reads its inputs and the robot port, never the editor.
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "blocks/elements/ReporterComponents.h"
#include "blocks/machine/ControlBlocks.h"
#include "blocks/machine/IBlock.h"
#include "blocks/machine/RuntimeValue.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ScratchBlock;

// Shared by every statement kind: compiling the Next chain and inner chains.
class ScratchKindBlock : public engine::Component, public ScratchMachine::IBlock {
protected:
  // The recipe of the chain hanging on connector `index` of this block (empty when none).
  ScratchMachine::BlockRecipe InnerChain(int index) const;
  // The recipe of the chain below this block (connector 0).
  ScratchMachine::BlockRecipe NextChain() const { return InnerChain(0); }
  // The recipe of a `T` made of `args`: values as they stand now, and recipes (inner chains,
  // inputs) that are built for the machine in the order given, before the Next chain. Ids of a
  // chain are therefore taken from its inner chains and its last block towards its first.
  template <class T, class... A>
  ScratchMachine::BlockRecipe Make(A... args) const {
    ScratchMachine::BlockRecipe next = NextChain();
    const std::uint64_t source = gameObject()->id();
    return [=](ScratchMachine::Machine& machine) -> ScratchMachine::Block* {
      // A braced list builds its elements in order.
      std::tuple built{Build(args, machine)...};
      ScratchMachine::Block* below = next ? next(machine) : nullptr;
      T* block = std::apply([&](auto&... a) { return machine.Make<T>(machine, below, a...); }, built);
      block->SetSource(source);
      return block;
    };
  }
  // The recipe of a slot; a missing slot reads as the zero value of its type.
  static ScratchMachine::ValueRecipe Input(const engine::Ref<ScratchNumberVariable>& slot);
  static ScratchMachine::ValueRecipe Input(const engine::Ref<ScratchBooleanVariable>& slot);
  ScratchBlock* Block() const;

private:
  template <class X>
  static X Build(const X& value, ScratchMachine::Machine&) {
    return value;
  }
  static ScratchMachine::Block* Build(const ScratchMachine::BlockRecipe& chain, ScratchMachine::Machine& machine) {
    return chain ? chain(machine) : nullptr;
  }
  static ScratchMachine::Variable* Build(const ScratchMachine::ValueRecipe& value, ScratchMachine::Machine& machine) {
    return value(machine);
  }
  static ScratchMachine::InputMap Build(const ScratchMachine::InputsRecipe& inputs, ScratchMachine::Machine& machine) {
    return inputs.Build(machine);
  }
};

// Every loop kind ("repeat times", "repeat until", "forever"): its inputs are the value parts of
// its block by part name, its body the chain on connector 1; `rule` (the kind's catalogue row)
// says how it repeats.
class ScratchLoopBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::LoopBlockImp;
  const ScratchMachine::LoopRule* rule = nullptr;
  ScratchMachine::BlockRecipe Compile() const override;
};

// "if" and "if else": a block with only two connectors has no else branch.
class ScratchIfElseBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::IfElseBlockImp;
  engine::Ref<ScratchBooleanVariable> condition;
  ScratchMachine::BlockRecipe Compile() const override;
};

// Blocks without an action of their own: start blocks, function definitions.
class ScratchEmptyBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::EmptyBlockImp;
  ScratchMachine::BlockRecipe Compile() const override;
};

// A function's definition; its Next chain is the function body.
class ScratchFunctionDefinitionBlock : public ScratchEmptyBlock {
public:
  std::string _name;

protected:
  // The session hears that the function went (the palette drops its entry).
  void OnDestroy() override;
};

// A function call: its inputs are the value parts of its block, by part name; the body is the
// program's function `name`, captured at Start from its definition block.
class ScratchFunctionBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::FunctionBlockImp;
  std::string name;
  ScratchMachine::BlockRecipe Compile() const override;
  // The definition block of function `name` in the scene, or null.
  static ScratchFunctionDefinitionBlock* FindDefinition(const std::string& name);
};

// Generic statement whose callbacks the catalogue sets: every command kind. Its inputs are the
// value parts of its block and its fields, by part name.
class ScratchSimpleBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::SimpleBlockImp;
  BlockImp::Callback enter, perform, prepared;
  // Adds fields of the kind's own to the inputs when the program is built (a turn's accelerometer).
  std::function<void(ScratchMachine::InputsRecipe&)> capture;
  ScratchMachine::BlockRecipe Compile() const override;
  // Keeps a subscription the kind's binding made (to robot configurations) while the block lives.
  void Hold(engine::Subscription subscription) { held_.push_back(std::move(subscription)); }

protected:
  // Adds what the kind component itself holds to the block's captured fields.
  virtual void CaptureFields(ScratchMachine::InputsRecipe&) const {}
  void OnDestroy() override { held_.clear(); }

private:
  std::vector<engine::Subscription> held_;
};
