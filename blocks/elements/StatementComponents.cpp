#include "blocks/elements/StatementComponents.h"
#include "blocks/elements/BlockMessages.h"

#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchConnector.h"
#include "blocks/machine/Machine.h"
#include "blocks/machine/SlotValues.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "blocks/elements/ScratchSession.h"

// Inputs and inner chains are built into locals first: C++ leaves the order of argument
// evaluation open, and the ids of inner chains must be taken before the block's own.

ScratchBlock* ScratchKindBlock::Block() const { return GetComponent<ScratchBlock>(); }

ScratchMachine::Block* ScratchKindBlock::InnerChain(ScratchMachine::Machine& machine, int index) const {
  ScratchBlock* block = Block();
  if (block == nullptr || index >= static_cast<int>(block->connectors.size())) return nullptr;
  ScratchConnector* connector = block->connectors[static_cast<std::size_t>(index)].Get();
  ScratchBlock* hanging = connector ? connector->next() : nullptr;
  auto* source = hanging ? hanging->GetComponent<ScratchMachine::IBlock>() : nullptr;
  return source ? source->GetBlock(machine) : nullptr;
}

ScratchMachine::Variable* ScratchKindBlock::Input(ScratchMachine::Machine& machine,
                                                  const engine::Ref<ScratchNumberVariable>& slot) {
  if (ScratchNumberVariable* s = slot.Get()) return s->GetVariable(machine);
  return machine.Make<ScratchMachine::NumberSlotValue>(machine, nullptr, 0.0f, 0.0f, 0.0f);
}

ScratchMachine::Variable* ScratchKindBlock::Input(ScratchMachine::Machine& machine,
                                                  const engine::Ref<ScratchBooleanVariable>& slot) {
  if (ScratchBooleanVariable* s = slot.Get()) return s->GetVariable(machine);
  return machine.Make<ScratchMachine::BooleanSlotValue>(machine, nullptr, false);
}

ScratchMachine::Block* ScratchBlinkBlock::GetBlock(ScratchMachine::Machine& m) {
  auto* r = Input(m, red);
  auto* g = Input(m, green);
  auto* b = Input(m, blue);
  auto* h = Input(m, hz);
  auto* t = Input(m, times);
  return Make<BlockImp>(m, Selected(index), r, g, b, h, t);
}

ScratchMachine::Block* ScratchShineBlock::GetBlock(ScratchMachine::Machine& m) {
  auto* r = Input(m, red);
  auto* g = Input(m, green);
  auto* b = Input(m, blue);
  auto* s = Input(m, sec);
  return Make<BlockImp>(m, Selected(index), r, g, b, s);
}

ScratchMachine::Block* ScratchDriveBlock::GetBlock(ScratchMachine::Machine& m) {
  auto* d = Input(m, distance);
  auto* s = Input(m, speed);
  return Make<BlockImp>(m, Selected(index), d, s);
}

ScratchMachine::Block* ScratchDriveAllBlock::GetBlock(ScratchMachine::Machine& m) {
  auto* d = Input(m, distance);
  auto* s = Input(m, speed);
  return Make<BlockImp>(m, d, s);
}

ScratchMachine::Block* ScratchTurnBlock::GetBlock(ScratchMachine::Machine& m) {
  auto* a = Input(m, angle);
  return Make<BlockImp>(m, Selected(index), a);
}

void ScratchTurnBodyBlock::ConfigurationChanged(const std::vector<std::uint8_t>&) {
  accelerometer = -1;
  auto mask = static_cast<std::uint64_t>(ZukiInterface::configInt());
  for (int i = 0; i < Module::NumberForType(ModuleType::Accelerometer); ++i)
    if (Module::ModuleAvailable(ModuleType::Accelerometer, i, mask)) {
      accelerometer = i;
      break;
    }
  if (engine::GameObject* image = gyro.Get()) image->SetActive(accelerometer >= 0);
}

void ScratchTurnBodyBlock::Start() {
  configuration_ = ZukiInterface::ZukiConfigurationEvent.Subscribe(
      [this](const ZukiInterface::Bytes& config) { ConfigurationChanged(config); });
}

ScratchMachine::Block* ScratchTurnBodyBlock::GetBlock(ScratchMachine::Machine& m) {
  auto* a = Input(m, angle);
  auto* s = Input(m, speed);
  return Make<BlockImp>(m, a, s, accelerometer);
}

ScratchMachine::Block* ScratchPlaySoundBlock::GetBlock(ScratchMachine::Machine& m) {
  return Make<BlockImp>(m, Selected(index));
}

ScratchMachine::Block* ScratchDelayBlock::GetBlock(ScratchMachine::Machine& m) {
  auto* t = Input(m, time);
  return Make<BlockImp>(m, t);
}

ScratchMachine::Block* ScratchRepeatTimesBlock::GetBlock(ScratchMachine::Machine& m) {
  auto* inner = InnerChain(m, 1);
  auto* t = Input(m, times);
  return Make<BlockImp>(m, t, inner);
}

ScratchMachine::Block* ScratchRepeatUntilBlock::GetBlock(ScratchMachine::Machine& m) {
  auto* inner = InnerChain(m, 1);
  auto* c = Input(m, condition);
  return Make<BlockImp>(m, c, inner);
}

ScratchMachine::Block* ScratchWaitUntilBlock::GetBlock(ScratchMachine::Machine& m) {
  auto* c = Input(m, condition);
  return Make<BlockImp>(m, c);
}

ScratchMachine::Block* ScratchIfElseBlock::GetBlock(ScratchMachine::Machine& m) {
  auto* inner = InnerChain(m, 1);
  auto* inner2 = InnerChain(m, 2);
  auto* c = Input(m, condition);
  return Make<BlockImp>(m, c, inner, inner2);
}

ScratchMachine::Block* ScratchForeverBlock::GetBlock(ScratchMachine::Machine& m) {
  auto* inner = InnerChain(m, 1);
  return Make<BlockImp>(m, inner);
}

ScratchMachine::Block* ScratchEmptyBlock::GetBlock(ScratchMachine::Machine& m) { return Make<BlockImp>(m); }

void ScratchFunctionDefinitionBlock::OnDestroy() {
  if (ScratchSession* session = ScratchSession::Of(this)) session->functionRemoved().Raise(_name);
}

ScratchFunctionDefinitionBlock* ScratchFunctionBlock::FindDefinition(const std::string& name) {
  // Matched by object name rather than a scene path: a function name may hold a "/".
  const std::string objectName = "function definition " + name;
  for (auto* definition : engine::Scene::FindObjectsOfType<ScratchFunctionDefinitionBlock>(true))
    if (definition->gameObject()->name() == objectName && !definition->IsDestroying()) return definition;
  return nullptr;
}

ScratchMachine::Block* ScratchFunctionBlock::GetBlock(ScratchMachine::Machine& m) {
  ScratchMachine::InputMap arguments = ValueInputs(GetComponent<ScratchElement>(), m);
  engine::Ref<ScratchFunctionDefinitionBlock> definition(FindDefinition(name));
  return Make<BlockImp>(m, std::move(arguments), [definition]() -> ScratchMachine::IBlock* { return definition.Get(); });
}

ScratchMachine::Block* ScratchSimpleBlock::GetBlock(ScratchMachine::Machine& m) {
  ScratchMachine::InputMap inputs = ValueInputs(GetComponent<ScratchElement>(), m);
  return Make<BlockImp>(m, std::move(inputs), enter, perform, prepared);
}

ScratchMachine::Block* ScratchUserVariableBlock::GetBlock(ScratchMachine::Machine& m) {
  ScratchMachine::InputMap inputs;
  auto* element = GetComponent<ScratchElement>();
  for (const std::string& part : variables) {
    auto* source = element ? element->GetElement<ScratchMachine::IVariable>(part) : nullptr;
    if (source != nullptr) inputs.Add(part, source->GetVariable(m));
  }
  return Make<BlockImp>(m, std::move(inputs), onPrepared);
}

void ScratchUserVariableBlock::GlobalVariablesChanged(const ScratchMachine::VariableMap& globalVariables) {
  ScratchPopdown* drop = popdown.Get();
  if (drop == nullptr) return;
  std::string remembered = drop->values().empty() ? std::string() : drop->text();
  bool hadSelection = !drop->values().empty();
  std::vector<std::string> names;
  for (const auto& [name, value] : globalVariables)
    if (ScratchMachine::HasType(value, type)) names.push_back(name);
  int select = 0;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (hadSelection && names[i] == remembered) select = static_cast<int>(i);
  drop->SetValues(std::move(names));
  drop->Select(select);
}

void ScratchUserVariableBlock::DeclareMessages(engine::MessageTable& table) {
  ScratchKindBlock::DeclareMessages(table);
  table.On(BlockMessages::GlobalVariablesChanged, &ScratchUserVariableBlock::GlobalVariablesChanged);
}
