/*
 * Creates the run and the connect tool; the destructor is defined here because deleting them needs
 * their full types.
 */
#include "flow/FlowSession.h"

#include "flow/FlowRun.h"
#include "flow/FlowTransitionCreator.h"
#include "flow/FlowWorkspace.h"
#include "ui/matrix/FlowMatrix16Animation.h"

namespace flow {

FlowSession::FlowSession() : run_(std::make_unique<FlowRun>()), connect_(std::make_unique<FlowTransitionCreator>()) {}
FlowSession::~FlowSession() = default;

}  // namespace flow
