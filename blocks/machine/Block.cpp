/*
 * Takes a statement block from its inputs to its completion, which always goes through the
 * machine. Prepare evaluates the inputs and leads to Prepared; completion then follows from a
 * matching action response, the last awaited echo, or a wait the machine holds. The outstanding
 * patterns and their time-out belong together, so DropPatterns ends both.
 */
#include "blocks/machine/Block.h"

#include <algorithm>
#include <memory>

#include "blocks/machine/Variable.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ScratchMachine {

Block::Block(ScratchMachine::Machine& machine, Block* next, std::vector<Variable*> inputs)
    : variables(std::move(inputs)), machine_(&machine), next_(next), id_(machine.Interpreter().NextId()) {
  machine_->Register(*this);
}

Block::~Block() {
  if (!Disposed()) machine_->Forget(*this);
}

void Block::Prepare() {
  // Only a block the machine still runs sends its command: a program stopped meanwhile, or a
  // block moved past by a stray completion, stays quiet.
  PrepareAll(variables, [this] {
    if (machine_->Running() && machine_->Current() == this) Prepared();
  });
}

void Block::Performed() { machine_->Performed(this); }

void Block::AddPattern(std::uint8_t command, std::vector<std::uint8_t> body) {
  if (patterns_.empty()) {
    machine_->AddPatternBlock(*this);
    // Only the first pattern starts the wait; patterns added later share it and do not extend it.
    echoTimeout_ = machine_->CallAfter(*this, EchoTimeoutSeconds, [this] { EchoTimedOut(); });
  }
  patterns_.push_back(Pattern{command, std::move(body)});
}

void Block::Timeout(double seconds) { machine_->CompleteAfter(*this, seconds); }

void Block::AwaitCommandEcho(std::uint8_t command, std::vector<std::uint8_t> bodyPrefix) {
  if (machine_->Robot().Zuki2()) {
    AddPattern(command, std::move(bodyPrefix));
    return;
  }
  // One time-out for all the commands a visit sends (they go out in one frame).
  std::int64_t frame = engine::Time::FrameCount();
  // Two calls in frame 120 arrange a single completion, 0.3 s after the first.
  if (timeoutFrame_ == frame) return;
  timeoutFrame_ = frame;
  Timeout(CommandTimeoutSeconds);
}

void Block::OnActionResponse(std::uint8_t id, std::uint8_t status) {
  if (status == 1 && id == id_) Performed();
}

void Block::OnCommandResponse(std::uint8_t command, const RobotPort::Bytes& body) {
  if (patterns_.empty()) return;
  // The awaited body is a prefix: {1, 2} matches a received {1, 2, 7} but not {1}. The size check
  // keeps std::equal within the received body.
  auto it = std::find_if(patterns_.begin(), patterns_.end(), [&](const Pattern& p) {
    return p.command == command && body.size() >= p.body.size() &&
           std::equal(p.body.begin(), p.body.end(), body.begin());
  });
  if (it == patterns_.end()) return;
  // Two equal patterns need two frames, as one match erases one entry.
  patterns_.erase(it);
  if (!patterns_.empty()) return;
  DropPatterns();
  Performed();
}

void Block::EchoTimedOut() {
  // This wait has already fired, so its handle is cleared before DropPatterns could cancel it.
  echoTimeout_ = 0;
  if (patterns_.empty()) return;
  engine::Log::Warning("Echo time-out: " + std::string(ClassName()));
  patterns_.clear();
  DropPatterns();
  Performed();
}

void Block::DropPatterns() {
  patterns_.clear();
  machine_->RemovePatternBlock(*this);
  if (echoTimeout_ != 0) machine_->CancelWait(echoTimeout_);
  echoTimeout_ = 0;
}

void Block::Dispose() {
  patterns_.clear();
  echoTimeout_ = 0;
  machine_->Forget(*this);
}

}  // namespace ScratchMachine
