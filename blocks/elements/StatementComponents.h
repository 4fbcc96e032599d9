#pragma once
// The kind components of statement blocks: each sits on a block's object (beside its
// ScratchBlock) and builds the block's runtime object, in this order: the inner chains, the
// inputs, then the runtime block, after the Next chain below it (so ids run from the last
// block of a chain to the first). Drop-downs are read once, when the runtime block is built.
#include <string>
#include <vector>

#include "blocks/elements/ReporterComponents.h"
#include "blocks/machine/CommandBlocks.h"
#include "blocks/machine/ControlBlocks.h"
#include "blocks/machine/IBlock.h"
#include "blocks/machine/RuntimeValue.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ScratchBlock;

// Shared by every statement kind: building the Next chain and inner chains.
class ScratchKindBlock : public engine::Component, public ScratchMachine::IBlock {
protected:
  // The runtime chain of the block hanging on connector `index` of this block (null when none).
  ScratchMachine::Block* InnerChain(ScratchMachine::Machine& machine, int index) const;
  // The runtime chain below this block (connector 0).
  ScratchMachine::Block* NextChain(ScratchMachine::Machine& machine) const { return InnerChain(machine, 0); }
  // Builds the runtime object: the Next chain first, then `T` with it, bound to this component.
  template <class T, class... A>
  ScratchMachine::Block* Make(ScratchMachine::Machine& machine, A&&... args) {
    ScratchMachine::Block* next = NextChain(machine);
    T* block = machine.Make<T>(machine, next, std::forward<A>(args)...);
    block->SetBlockBehaviour(this);
    return block;
  }
  // The runtime value of a slot; a missing slot reads as the zero value of its type.
  static ScratchMachine::Variable* Input(ScratchMachine::Machine& machine, const engine::Ref<ScratchNumberVariable>& slot);
  static ScratchMachine::Variable* Input(ScratchMachine::Machine& machine, const engine::Ref<ScratchBooleanVariable>& slot);
  ScratchBlock* Block() const;
};

class ScratchBlinkBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::BlinkBlockImp;
  engine::Ref<ScratchPopdown> index;
  engine::Ref<ScratchNumberVariable> red, green, blue, hz, times;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

class ScratchShineBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::ShineBlockImp;
  engine::Ref<ScratchPopdown> index;
  engine::Ref<ScratchNumberVariable> red, green, blue, sec;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

class ScratchDriveBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::DriveBlockImp;
  engine::Ref<ScratchPopdown> index;
  engine::Ref<ScratchNumberVariable> distance, speed;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

class ScratchDriveAllBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::DriveAllBlockImp;
  engine::Ref<ScratchNumberVariable> distance, speed;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

class ScratchTurnBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::TurnBlockImp;
  engine::Ref<ScratchPopdown> index;
  engine::Ref<ScratchNumberVariable> angle;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

// Turn body: follows the robot's configuration to use its lowest accelerometer (-1 for none)
// and shows the gyroscope image only while it has one.
class ScratchTurnBodyBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::TurnBodyBlockImp;
  engine::Ref<ScratchNumberVariable> angle, speed;
  engine::Ref<engine::GameObject> gyro;
  int accelerometer = -1;
  // Picks the accelerometer from the robot's current configuration (the argument is the report).
  void ConfigurationChanged(const std::vector<std::uint8_t>& config);
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;

protected:
  // Start: follows configuration reports until destroyed.
  void Start() override;
  void OnDestroy() override { configuration_.Reset(); }

private:
  engine::Subscription configuration_;
};

class ScratchPlaySoundBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::PlaySoundBlockImp;
  engine::Ref<ScratchPopdown> index;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

class ScratchDelayBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::DelayBlockImp;
  engine::Ref<ScratchNumberVariable> time;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

class ScratchRepeatTimesBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::RepeatTimesBlockImp;
  engine::Ref<ScratchNumberVariable> times;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

class ScratchRepeatUntilBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::RepeatUntilBlockImp;
  engine::Ref<ScratchBooleanVariable> condition;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

class ScratchWaitUntilBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::WaitUntilBlockImp;
  engine::Ref<ScratchBooleanVariable> condition;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

// "if" and "if else": a block with only two connectors has no else branch.
class ScratchIfElseBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::IfElseBlockImp;
  engine::Ref<ScratchBooleanVariable> condition;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

class ScratchForeverBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::ForeverBlockImp;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

// Blocks without an action of their own: start blocks, function definitions.
class ScratchEmptyBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::EmptyBlockImp;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

// A function's definition; its Next chain is the function body.
class ScratchFunctionDefinitionBlock : public ScratchEmptyBlock {
public:
  std::string _name;
  // Raised with the function's name when a definition block is destroyed (the palette drops
  // the function's entry).

protected:
  void OnDestroy() override;
};

// A function call: its inputs are the value parts of its block, by part name; the definition is
// the block named "function definition " + name, looked up when the call is built and resolved
// when it runs.
class ScratchFunctionBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::FunctionBlockImp;
  std::string name;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
  // The definition block of function `name` in the scene, or null.
  static ScratchFunctionDefinitionBlock* FindDefinition(const std::string& name);
};

// Generic statement whose callbacks the catalogue sets.
class ScratchSimpleBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::SimpleBlockImp;
  BlockImp::Callback enter, perform, prepared;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
};

// Set, change and append blocks of a global variable of type `type`.
class ScratchUserVariableBlock : public ScratchKindBlock {
public:
  using BlockImp = ScratchMachine::UserVariableBlockImp;
  engine::Ref<ScratchPopdown> popdown;
  ScratchMachine::ValueType type = ScratchMachine::ValueType::Number;
  // Part names of the block's inputs.
  std::vector<std::string> variables;
  BlockImp::Callback onPrepared;
  ScratchMachine::Block* GetBlock(ScratchMachine::Machine& machine) override;
  // Lists the global variables of the block's type and keeps the selected name when it is
  // still listed (else selects the first entry).
  void GlobalVariablesChanged(const ScratchMachine::VariableMap& globalVariables);

protected:
  void DeclareMessages(engine::MessageTable& table) override;
};
