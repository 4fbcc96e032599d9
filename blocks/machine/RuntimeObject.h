#pragma once
// RuntimeObject: base of every runtime block and value. The machine that built an object owns
// it (see Machine::Make) and disposes it when the run stops or a function call returns.
#include <memory>
#include <vector>

namespace ScratchMachine {

class RuntimeObject {
public:
  RuntimeObject() = default;
  RuntimeObject(const RuntimeObject&) = delete;
  RuntimeObject& operator=(const RuntimeObject&) = delete;
  virtual ~RuntimeObject() = default;

  // Ends the object's robot subscriptions and pending waits. Called once by the owning machine,
  // possibly while the object's own code is still on the stack; the memory stays valid until
  // that code has returned.
  virtual void Dispose() {}
  bool Disposed() const { return disposed_; }

private:
  friend class Interpreter;
  bool disposed_ = false;
};

// A list of owned runtime objects: a machine's run, or the body of one function call.
using OwnedObjects = std::vector<std::unique_ptr<RuntimeObject>>;

}  // namespace ScratchMachine
