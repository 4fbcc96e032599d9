/*
 * Walks the blocks under a content object once to record them and compile their chains, and climbs
 * from a block to the outermost one around it.
 */
#include "blocks/elements/ScratchProgram.h"

#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/StatementComponents.h"
#include "blocks/machine/IBlock.h"

ScratchProgram ScratchProgram::Capture(const engine::GameObject& content) {
  ScratchProgram program;
  for (ScratchBlock* b : content.GetComponentsInChildren<ScratchBlock>()) {
    engine::GameObject* o = b->gameObject();
    // Recorded before the IBlock test, so a block that cannot be compiled is still found by id.
    program.blocks.emplace(o->id(), o->ref());
    auto* source = o->GetComponent<ScratchMachine::IBlock>();
    if (!source) continue;
    if (o->tag() == "Start") program.starts.push_back(source->Compile());
    // A definition already being destroyed is left out; of two with the same name, emplace keeps
    // the first.
    if (auto* definition = o->GetComponent<ScratchFunctionDefinitionBlock>(); definition && !definition->IsDestroying())
      program.functions.emplace(definition->_name, source->Compile());
  }
  return program;
}

engine::GameObject* ScratchProgram::Outermost(engine::GameObject* block) {
  engine::GameObject* top = block;
  // Each search starts at the parent, so a block does not find itself and every round climbs at
  // least one level.
  while (engine::GameObject* parent = top ? top->parent() : nullptr) {
    auto* outer = dynamic_cast<engine::Component*>(parent->GetComponentInParent<ScratchMachine::IBlock>(true));
    if (outer == nullptr) break;
    top = outer->gameObject();
  }
  return top;
}
