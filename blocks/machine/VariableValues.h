#pragma once
// The generic reporter whose behaviour the catalogue supplies, and the readings it is given for the
// child's own variables and a function's arguments.
#include <functional>
#include <string>

#include "blocks/machine/Variable.h"
#include "engine/core/Event.h"

namespace ScratchMachine {

// Generic reporter: `prepare` (optional) prepares what it needs and then calls Prepared();
// `value` (optional) computes the value from the inputs by part name.
class SimpleValue : public Variable {
public:
  using PrepareCallback = std::function<void(SimpleValue&, const InputMap&)>;
  using ValueCallback = std::function<RuntimeValue(SimpleValue&, const InputMap&)>;

  SimpleValue(ScratchMachine::Machine& machine, InputMap inputs, PrepareCallback prepare, ValueCallback value)
      : Variable(machine, {}), variables(std::move(inputs)), prepare(std::move(prepare)), value(std::move(value)) {}

  void Prepare(Callback onPrepared) override;
  void Prepared(Callback onPrepared) override;
  // Releases the pending preparation; the `prepare` callback calls it when it is done.
  void Prepared();
  RuntimeValue Value() override;
  const InputMap& Map() const { return variables; }
  // Keeps a robot subscription the `prepare` callback made until the next one or Dispose, so a
  // report arriving after the run has stopped reaches nothing.
  void Hold(engine::Subscription subscription) { held_ = std::move(subscription); }
  void Dispose() override {
    held_.Reset();
    onPrepared = nullptr;
  }

  // A `prepare` callback that prepares every input first (so "to string (2 + 3)" reads 5).
  static PrepareCallback PrepareInputs();
  // A `value` callback reading global variable `name` at the moment the value is read.
  static ValueCallback Global(std::string name);
  // A `value` callback reading argument `name` in the innermost function scope; nothing outside a
  // call.
  static ValueCallback Argument(std::string name);

private:
  InputMap variables;
  PrepareCallback prepare;
  ValueCallback value;
  Callback onPrepared;
  engine::Subscription held_;
};

}  // namespace ScratchMachine
