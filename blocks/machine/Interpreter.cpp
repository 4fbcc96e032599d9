/*
 * Shares one program's state among its machines and puts off freeing what they release. While a
 * Guard is open, Release parks objects and machines in two lists, and the end of the outermost
 * Guard frees them through FlushReleased. owned_ holds the machines made by AddMachine; live_
 * lists each registered machine, whoever owns it, and is what Step walks.
 */
#include "blocks/machine/Interpreter.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "blocks/machine/Machine.h"
#include "blocks/machine/Variable.h"
#include "engine/core/Log.h"

namespace ScratchMachine {

Interpreter::Guard::~Guard() {
  // The depth reaches 0 before the flush, so machines freed there pass their destructor's check
  // that no machine code runs. A Run inside Step takes the depth through 1, 2, 1, 0, and only the
  // last drop flushes.
  if (--interpreter_.guardDepth_ == 0) interpreter_.FlushReleased();
}

Interpreter::Interpreter(RobotPort& port) : port_(&port) {}

Interpreter::~Interpreter() {
  assert(!InMachineCode() && "Interpreter destroyed from inside machine code");
  RemoveMachines();
  FlushReleased();
  assert(live_.empty() && "a machine outlives its interpreter: destroy it first");
}

int Interpreter::NextId() {
  const int id = counter_;
  // After id 255 comes (255 + 1) & 0xFF = 0.
  counter_ = (counter_ + 1) & 0xFF;
  return id;
}

void Interpreter::SetVariable(std::string_view name, RuntimeValue value) { globals_.Set(name, std::move(value)); }

RuntimeValue Interpreter::GetVariable(std::string_view name) const {
  if (const RuntimeValue* v = globals_.Find(name)) return *v;
  engine::Log::Warning("Unknown global variable: " + std::string(name));
  return {};
}

const BlockRecipe* Interpreter::Function(const std::string& name) const {
  auto it = functions_.find(name);
  return it == functions_.end() ? nullptr : &it->second;
}

Machine& Interpreter::AddMachine() {
  owned_.push_back(std::make_unique<Machine>(*this));
  return *owned_.back();
}

void Interpreter::RemoveMachines() {
  Guard guard(*this);
  for (auto& machine : owned_) machine->Stop();
  // Reached from a machine's own event as well: the machines go once their code has returned.
  auto machines = std::move(owned_);
  owned_.clear();
  // The guard above is still open, so each machine is parked here and destroyed when the guard
  // ends, even on a call from outside.
  for (auto& machine : machines) Release(std::move(machine));
  functions_.clear();
}

void Interpreter::Step() {
  Guard guard(*this);
  // A machine stepped may end another; only those still alive take their turn.
  const std::vector<Machine*> machines = live_;
  for (Machine* m : machines)
    if (std::find(live_.begin(), live_.end(), m) != live_.end()) m->Step();
}

void Interpreter::Release(OwnedObjects& objects) {
  for (auto& object : objects) {
    if (!object->disposed_) {
      // Flagged before the call, so a nested release of the same object does not dispose it twice.
      object->disposed_ = true;
      object->Dispose();
    }
  }
  if (InMachineCode())
    for (auto& object : objects) releasedObjects_.push_back(std::move(object));
  objects.clear();
}

void Interpreter::Release(std::unique_ptr<Machine> machine) {
  if (!machine) return;
  if (InMachineCode()) {
    machine->Stop();
    releasedMachines_.push_back(std::move(machine));
  } else {
    machine.reset();
  }
}

void Interpreter::Forget(Machine& machine) { live_.erase(std::remove(live_.begin(), live_.end(), &machine), live_.end()); }

void Interpreter::FlushReleased() {
  // Freeing an object may release more (a function call's body); repeat until nothing is left.
  while (!releasedObjects_.empty() || !releasedMachines_.empty()) {
    // Moved out first, so a release made by a destructor adds to the members and not to a vector
    // being cleared. Objects then go before the machines of the same batch.
    OwnedObjects objects = std::move(releasedObjects_);
    releasedObjects_.clear();
    auto machines = std::move(releasedMachines_);
    releasedMachines_.clear();
    objects.clear();
    machines.clear();
  }
}

InputMap InputsRecipe::Build(Machine& machine) const {
  InputMap map;
  for (const auto& [name, value] : values_) map.Add(name, value(machine));
  for (const auto& [name, field] : fields_) map.AddField(name, field);
  return map;
}

}  // namespace ScratchMachine
