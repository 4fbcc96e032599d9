/*
 * Compiles statement blocks into runtime recipes. Each Compile gathers the recipes of its inputs
 * and of the chains hanging inside the block, and hands them to Make. Chains are compiled through
 * the IBlock of the block hanging there, so nested statements are reached by recursion, and a
 * missing slot or chain gives a default or empty recipe. Function calls are tied to their
 * definitions by name, which FindDefinition looks up among the session's members.
 */
#include "blocks/elements/StatementComponents.h"

#include "blocks/elements/ScratchBlock.h"
#include "blocks/machine/Machine.h"
#include "blocks/machine/SlotValues.h"
#include "engine/core/Log.h"
#include "engine/scene/Messages.h"
#include "blocks/elements/ScratchSession.h"

ScratchBlock* ScratchKindBlock::Block() const { return GetComponent<ScratchBlock>(); }

// An index past the last connector, or a connector with nothing hanging, gives an empty recipe;
// index must not be negative.
ScratchMachine::BlockRecipe ScratchKindBlock::InnerChain(int index) const {
  ScratchBlock* block = Block();
  if (block == nullptr || index >= static_cast<int>(block->connectors.size())) return {};
  ScratchConnector* connector = block->connectors[static_cast<std::size_t>(index)].Get();
  ScratchBlock* hanging = connector ? connector->next() : nullptr;
  auto* source = hanging ? hanging->GetComponent<ScratchMachine::IBlock>() : nullptr;
  return source ? source->Compile() : ScratchMachine::BlockRecipe{};
}

// A missing slot compiles as the number 0 with nothing plugged and both limits at 0.
ScratchMachine::ValueRecipe ScratchKindBlock::Input(const engine::Ref<ScratchNumberVariable>& slot) {
  if (ScratchNumberVariable* s = slot.Get()) return s->Compile();
  return [](ScratchMachine::Machine& m) { return m.Make<ScratchMachine::NumberSlotValue>(m, nullptr, 0.0f, 0.0f, 0.0f); };
}

ScratchMachine::ValueRecipe ScratchKindBlock::Input(const engine::Ref<ScratchBooleanVariable>& slot) {
  if (ScratchBooleanVariable* s = slot.Get()) return s->Compile();
  return [](ScratchMachine::Machine& m) { return m.Make<ScratchMachine::BooleanSlotValue>(m, nullptr, false); };
}

ScratchMachine::BlockRecipe ScratchLoopBlock::Compile() const {
  if (rule == nullptr) {
    // Only the catalogue makes loops, always with their row: this one is skipped.
    engine::Log::Error("ScratchLoopBlock: no loop rule on \"" + gameObject()->name() + "\"");
    return Make<ScratchMachine::EmptyBlockImp>();
  }
  // std::cref keeps a reference to the rule, not a copy, so the rule must outlive the recipe.
  return Make<BlockImp>(CompileInputs(GetComponent<ScratchElement>()), InnerChain(1), std::cref(*rule));
}

ScratchMachine::BlockRecipe ScratchIfElseBlock::Compile() const {
  return Make<BlockImp>(Input(condition), InnerChain(1), InnerChain(2));
}

ScratchMachine::BlockRecipe ScratchEmptyBlock::Compile() const { return Make<BlockImp>(); }

void ScratchFunctionDefinitionBlock::OnDestroy() {
  // Leaves the members before the removal is announced, so a listener looking the name up doesn't
  // find this definition.
  member_.Exit(*this);
  if (ScratchSession* session = ScratchSession::Of(this)) session->functionRemoved().Raise(_name);
}

ScratchFunctionDefinitionBlock* ScratchFunctionBlock::FindDefinition(const ScratchSession* session, const std::string& name) {
  if (!session) return nullptr;
  // Matched by object name rather than a scene path: a function name may hold a "/".
  const std::string objectName = "function definition " + name;
  for (auto* definition : session->members<ScratchFunctionDefinitionBlock>().Live())
    if (definition->gameObject()->name() == objectName && !definition->IsDestroying()) return definition;
  return nullptr;
}

// Only the name goes into the recipe, not the function's body, so a function that calls itself
// doesn't make compiling endless.
ScratchMachine::BlockRecipe ScratchFunctionBlock::Compile() const {
  return Make<BlockImp>(CompileInputs(GetComponent<ScratchElement>()), name);
}

ScratchMachine::BlockRecipe ScratchSimpleBlock::Compile() const {
  ScratchMachine::InputsRecipe inputs = CompileInputs(GetComponent<ScratchElement>());
  CaptureFields(inputs);
  // The optional capture runs after CaptureFields, and both must come before inputs is moved from.
  if (capture) capture(inputs);
  return Make<BlockImp>(std::move(inputs), enter, perform, prepared);
}
