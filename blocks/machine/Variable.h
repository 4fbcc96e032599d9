#pragma once
// Variable: base of every runtime value. A value is first prepared, which may take time (a
// sensor is read from the robot), and then read.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "blocks/machine/FieldValue.h"
#include "blocks/machine/RuntimeObject.h"
#include "blocks/machine/RuntimeValue.h"

namespace ScratchMachine {

class Machine;

class Variable : public RuntimeObject {
public:
  using Callback = std::function<void()>;

  Variable(ScratchMachine::Machine& machine, std::vector<Variable*> inputs);

  ScratchMachine::Machine& Machine() const { return *machine_; }
  const std::vector<Variable*>& Inputs() const { return variables; }

  // Prepares every input (in order, all reporting to one countdown), then calls
  // Prepared(onPrepared). Inputs may report later and in any order.
  virtual void Prepare(Callback onPrepared);
  // Subclasses compute their value here; the base calls `onPrepared`.
  virtual void Prepared(Callback onPrepared);
  // The value; valid once `onPrepared` has been called. The base gives nothing.
  virtual RuntimeValue Value();

protected:
  std::vector<Variable*> variables;

private:
  ScratchMachine::Machine* machine_;
};

// Inputs by part name, in the order the parts were added to the block, and the values its
// fields held when the program was built.
class InputMap {
public:
  using Entry = std::pair<std::string, Variable*>;
  void Add(std::string name, Variable* value) { entries_.emplace_back(std::move(name), value); }
  void AddField(std::string name, FieldValue value) { fields_.emplace_back(std::move(name), std::move(value)); }
  // Null when the block has no input of that name.
  Variable* Get(std::string_view name) const {
    for (const auto& e : entries_)
      if (e.first == name) return e.second;
    return nullptr;
  }
  // The field's value when it is of type T; null when the block has no such field.
  template <class T>
  const T* Field(std::string_view name) const {
    for (const auto& f : fields_)
      if (f.first == name) return std::get_if<T>(&f.second);
    return nullptr;
  }
  // The values in map order (a block's prepared inputs).
  std::vector<Variable*> Values() const {
    std::vector<Variable*> values;
    for (const auto& e : entries_) values.push_back(e.second);
    return values;
  }
  std::size_t Size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

private:
  std::vector<Entry> entries_;
  std::vector<std::pair<std::string, FieldValue>> fields_;
};

// Prepares each of `inputs` and calls `done` once all have reported (at once when empty).
void PrepareAll(const std::vector<Variable*>& inputs, std::function<void()> done);

}  // namespace ScratchMachine
