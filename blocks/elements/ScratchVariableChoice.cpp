/*
 * Refills a drop-down from the global variable map whenever the GlobalVariablesChanged message
 * arrives, keeping the selection by name.
 */
#include "blocks/elements/ScratchVariableChoice.h"

#include <vector>

#include "blocks/elements/BlockMessages.h"
#include "engine/scene/Messages.h"

void ScratchVariableChoice::GlobalVariablesChanged(const ScratchMachine::VariableMap& globalVariables) {
  ScratchPopdown* drop = popdown.Get();
  if (drop == nullptr) return;
  // Read before SetValues replaces the entries, as the old index may mean another name afterwards.
  std::string remembered = drop->values().empty() ? std::string() : drop->text();
  bool hadSelection = !drop->values().empty();
  std::vector<std::string> names;
  for (const auto& [name, value] : globalVariables)
    if (ScratchMachine::HasType(value, type)) names.push_back(name);
  // With b selected, the names a, b, c give 1; once b is gone, 0 stays.
  int select = 0;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (hadSelection && names[i] == remembered) select = static_cast<int>(i);
  drop->SetValues(std::move(names));
  drop->Select(select);
}

void ScratchVariableChoice::DeclareMessages(engine::MessageTable& table) {
  engine::Component::DeclareMessages(table);
  table.On(BlockMessages::GlobalVariablesChanged, &ScratchVariableChoice::GlobalVariablesChanged);
}
