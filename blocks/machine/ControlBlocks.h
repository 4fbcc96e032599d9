#pragma once
// Control runtime blocks: they run inner chains (Run pushes the control block's frame; when
// the chain ends the machine pops it and calls Perform again), wait, or skip. Their per-visit
// state lives in the machine's frame, reset on Enter.
#include <functional>
#include <string>

#include "blocks/machine/Block.h"
#include "blocks/machine/Variable.h"

namespace ScratchMachine {

// How a loop kind repeats, as its catalogue row gives it.
struct LoopRule {
  static constexpr int Endless = -1;
  // The passes the loop makes, read once from its inputs when it is entered (Endless: for ever);
  // null: the inputs are prepared afresh before every pass and `again` decides.
  int (*passes)(const InputMap& inputs) = nullptr;
  // With `passes` null: whether to make another pass.
  bool (*again)(const InputMap& inputs) = nullptr;
};

// Every loop: runs `inner` as its rule says; without an inner chain, or with no pass to make, it
// completes at once.
class LoopBlockImp : public Block {
public:
  // `rule` is a catalogue row and outlives every run.
  LoopBlockImp(ScratchMachine::Machine& m, Block* next, InputMap inputs, Block* inner, const LoopRule& rule)
      : Block(m, next, inputs.Values()), map(std::move(inputs)), inner(inner), rule(&rule) {}
  void Enter() override { Visit().prepared = false; }
  void Perform() override;
  void Prepared() override;
  std::string_view ClassName() const override { return "ScratchLoopBlock.BlockImp"; }

private:
  InputMap map;
  Block* inner;
  const LoopRule* rule;
};

// Runs `inner` when `c` holds, else `inner2` (absent for a block without an else branch).
class IfElseBlockImp : public Block {
public:
  IfElseBlockImp(ScratchMachine::Machine& m, Block* next, Variable* c, Block* inner, Block* inner2)
      : Block(m, next, {c}), c(c), inner(inner), inner2(inner2) {}
  void Enter() override { Visit().enter = true; }
  void Perform() override;
  void Prepared() override;
  std::string_view ClassName() const override { return "ScratchIfElseBlock.BlockImp"; }

private:
  Variable* c;
  Block *inner, *inner2;
};

// A block without an action of its own (start blocks, function definitions): skipped.
class EmptyBlockImp : public Block {
public:
  EmptyBlockImp(ScratchMachine::Machine& m, Block* next) : Block(m, next, {}) {}
  void Perform() override;
  std::string_view ClassName() const override { return "ScratchEmptyBlock.BlockImp"; }
};

// Calls function `name`: evaluates the arguments in the caller's scope, opens a scope holding
// them, builds the function's body afresh from the program (so a recursive call has its own
// runtime objects) and runs it; when the body ends it closes the scope and releases the body. A
// program without that function (its definition was deleted) makes the call complete at once.
class FunctionBlockImp : public Block {
public:
  FunctionBlockImp(ScratchMachine::Machine& m, Block* next, InputMap arguments, std::string name)
      : Block(m, next, arguments.Values()), arguments(std::move(arguments)), name(std::move(name)) {}
  void Enter() override;
  void Perform() override;
  void Prepared() override;
  void Dispose() override;
  std::string_view ClassName() const override { return "ScratchFunctionBlock.BlockImp"; }

private:
  InputMap arguments;
  std::string name;
  OwnedObjects body;
};

// Generic statement whose behaviour the catalogue supplies: each callback, when set, gets the
// runtime block and its inputs by part name. As a rule `perform` calls Prepare and `prepared`
// sends a command and arranges the completion.
class SimpleBlockImp : public Block {
public:
  using Callback = std::function<void(Block&, const InputMap&)>;
  // A kind's routine as its catalogue row names it.
  using Routine = void (*)(Block&, const InputMap&);
  SimpleBlockImp(ScratchMachine::Machine& m, Block* next, InputMap inputs, Callback enter, Callback perform,
                 Callback prepared)
      : Block(m, next, inputs.Values()), map(std::move(inputs)), enter(std::move(enter)),
        perform(std::move(perform)), prepared(std::move(prepared)) {}
  void Enter() override {
    if (enter) enter(*this, map);
  }
  void Perform() override {
    if (perform) perform(*this, map);
  }
  void Prepared() override {
    if (prepared) prepared(*this, map);
  }
  const InputMap& Map() const { return map; }
  std::string_view ClassName() const override { return "ScratchSimpleBlock.BlockImp"; }
  // The `perform` of a command: prepares the inputs, after which `prepared` runs the routine.
  static Callback PrepareInputs() {
    return [](Block& block, const InputMap&) { block.Prepare(); };
  }

private:
  InputMap map;
  Callback enter, perform, prepared;
};

}  // namespace ScratchMachine
