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

// The editor block a runtime block was built from (null once it is gone).
inline ScratchElement* EditorBlock(const ScratchMachine::Block& block) {
  engine::Component* c = block.BlockBehaviour();
  return c ? c->GetComponent<ScratchElement>() : nullptr;
}
// The selected entry of drop-down `id` of the block's editor block; 0 without one.
inline int Dropdown(const ScratchMachine::Block& block, std::string_view id) {
  ScratchElement* e = EditorBlock(block);
  ScratchPopdown* p = e ? e->GetElement<ScratchPopdown>(id) : nullptr;
  return p ? p->selected : 0;
}
template <class T>
T* PartOf(const ScratchMachine::Block& block, std::string_view id) {
  ScratchElement* e = EditorBlock(block);
  return e ? e->GetElement<T>(id) : nullptr;
}

// A ScratchSimpleBlock (or subclass T) whose perform prepares the inputs and whose prepared is
// `routine`.
template <class T = ScratchSimpleBlock>
T* CommandBlock(ScratchElement& block, ScratchMachine::SimpleBlockImp::Callback routine) {
  T* component = Add<T>(block);
  component->perform = [](ScratchMachine::Block& b, const ScratchMachine::InputMap&) { b.Prepare(); };
  component->prepared = std::move(routine);
  return component;
}

// The first label of a statement kind.
inline void Title(ScratchBuilder& b, const char* key) { b.Text(kit::Text::Key(key), ScratchBuilder::StatementLabelWidth); }
inline void Label(ScratchBuilder& b, const char* key) { b.Text(kit::Text::Key(key)); }

}  // namespace blockkinds
