#pragma once
// Block: base of every runtime statement block.
//
// A block is visited any number of times: Enter, Perform, then (for blocks with inputs)
// Prepare and Prepared, and each visit ends with exactly one completion (Performed). Blocks
// that send a robot command complete in one of three ways: the action response carrying their
// id with status 1, the robot's echo of their command (AddPattern, on second-generation
// robots; with a generous time-out so a lost echo cannot hang the program), or a short
// time-out (Timeout, on first-generation robots).
#include <cstdint>
#include <string_view>
#include <vector>

#include "blocks/machine/Machine.h"
#include "blocks/machine/RuntimeObject.h"

namespace ScratchMachine {

class Variable;

class Block : public RuntimeObject {
public:
  // Completion time-out of a command without id on a first-generation robot.
  static constexpr double CommandTimeoutSeconds = 0.3;
  // How long a block waits for the echo of its command before it completes anyway.
  static constexpr double EchoTimeoutSeconds = 2.0;

  // `next` is the already built block below this one (ids of a chain are therefore taken from
  // its last block to its first); `inputs` are the values Prepare evaluates, in order.
  Block(ScratchMachine::Machine& machine, Block* next, std::vector<Variable*> inputs);
  ~Block() override;

  int Id() const { return id_; }
  ScratchMachine::Machine& Machine() const { return *machine_; }
  Block* Next() const { return next_; }
  const std::vector<Variable*>& Inputs() const { return variables; }

  // Called once when the block becomes current by Run or as the Next of a completed block.
  virtual void Enter() {}
  // Called after Enter, and again each time the machine returns to this block from the stack.
  virtual void Perform() {}
  // Called when every input is ready; robot-command blocks send here.
  virtual void Prepared() {}

  // Prepares every input, then calls Prepared, provided the machine still runs this block.
  void Prepare();
  // This block has completed.
  void Performed();

  // Completes only once the robot has sent, for every added pattern, a frame with that
  // command whose body starts with `body`; one frame removes at most one pattern.
  void AddPattern(std::uint8_t command, std::vector<std::uint8_t> body);
  // Completes `seconds` from now.
  void Timeout(double seconds);
  // For a command without id: on a second-generation robot completes on its echo (`command`
  // with a body starting with `bodyPrefix`), otherwise after CommandTimeoutSeconds. Several
  // calls for one visit await every echo, or one time-out.
  void AwaitCommandEcho(std::uint8_t command, std::vector<std::uint8_t> bodyPrefix);
  bool PatternsOutstanding() const { return !patterns_.empty(); }

  void Dispose() override;

  // The key of the editor block this block was built from (0: none), set by the editor when it
  // builds the program; the runtime only hands it back (the editor places its run marker by it).
  std::uint64_t Source() const { return source_; }
  void SetSource(std::uint64_t source) { source_ = source; }

  // Name of the runtime class in log lines ("ScratchLoopBlock.BlockImp").
  virtual std::string_view ClassName() const { return "ScratchMachine.Block"; }

protected:
  // Visit state of the current visit (valid while this block is current).
  ScratchMachine::Machine::Visit& Visit() { return machine_->VisitOf(*this); }

  // The block's inputs, in the order the subclass gave them.
  std::vector<Variable*> variables;

private:
  friend class ScratchMachine::Machine;
  struct Pattern {
    std::uint8_t command;
    std::vector<std::uint8_t> body;
  };
  void OnActionResponse(std::uint8_t id, std::uint8_t status);
  void OnCommandResponse(std::uint8_t command, const RobotPort::Bytes& body);
  void EchoTimedOut();
  void DropPatterns();

  ScratchMachine::Machine* machine_;
  Block* next_;
  int id_;
  std::vector<Pattern> patterns_;
  std::uint64_t echoTimeout_ = 0;
  std::int64_t timeoutFrame_ = -1;
  std::uint64_t source_ = 0;
};

}  // namespace ScratchMachine
