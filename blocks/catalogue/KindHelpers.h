#pragma once
// Helpers the family files share to describe and bind their kinds.
#include <string>
#include <string_view>

#include "blocks/catalogue/BlockKinds.h"
#include "blocks/elements/ReporterComponents.h"
#include "blocks/elements/ScratchElement.h"
#include "blocks/elements/StatementComponents.h"
#include "blocks/machine/Block.h"
#include "blocks/machine/RobotInteger.h"
#include "blocks/machine/Variable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace blockkinds {

// The handle of the T of part `id`; empty when the block has no such part.
template <class T>
engine::Ref<T> PartRef(const ScratchElement& block, std::string_view id) {
  T* t = block.GetElement<T>(id);
  return t ? t->template ref<T>() : engine::Ref<T>();
}

template <class T>
T* Add(ScratchElement& block) {
  return block.gameObject()->AddComponent<T>();
}

// A kind that needs one module of `module` (the selected one in the workspace).
inline BlockRequirement Needs(ModuleType module) { return BlockRequirement{.module = module}; }

// The number of input `id` (0 when the block has none).
inline float Number(const ScratchMachine::InputMap& inputs, std::string_view id) {
  ScratchMachine::Variable* v = inputs.Get(id);
  return v ? ScratchMachine::ToNumber(v->Value()) : 0.0f;
}
inline std::string Text(const ScratchMachine::InputMap& inputs, std::string_view id) {
  ScratchMachine::Variable* v = inputs.Get(id);
  return v ? ScratchMachine::ToText(v->Value()) : std::string();
}
inline bool Flag(const ScratchMachine::InputMap& inputs, std::string_view id) {
  ScratchMachine::Variable* v = inputs.Get(id);
  return v && ScratchMachine::ToBoolean(v->Value());
}

// The index of the entry drop-down `id` showed when the program was built; 0 without one.
inline int Entry(const ScratchMachine::InputMap& inputs, std::string_view id) {
  const ScratchMachine::Choice* choice = inputs.Field<ScratchMachine::Choice>(id);
  return choice ? choice->index : 0;
}

// A ScratchSimpleBlock (or subclass T) whose perform prepares the inputs and whose prepared is
// `routine`.
template <class T = ScratchSimpleBlock>
T* CommandBlock(ScratchElement& block, ScratchMachine::SimpleBlockImp::Callback routine) {
  T* component = Add<T>(block);
  component->perform = ScratchMachine::SimpleBlockImp::PrepareInputs();
  component->prepared = std::move(routine);
  return component;
}

// The first label of a statement kind.
inline void Title(ScratchBuilder& b, const char* key) { b.Text(kit::Text::Key(key), ScratchBuilder::StatementLabelWidth); }
inline void Label(ScratchBuilder& b, const char* key) { b.Text(kit::Text::Key(key)); }

}  // namespace blockkinds
