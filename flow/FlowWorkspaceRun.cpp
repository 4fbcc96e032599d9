// FlowWorkspace's run: the session's run started on the drawing and stopped, with the buttons
// that show which of the two a tap does.
#include "flow/FlowWorkspace.h"

#include "flow/FlowRun.h"
#include "ui/kit/Bind.h"

namespace flow {

bool FlowWorkspace::running() const {
  const FlowSession* session = session_.Get();
  return session && session->run().running();
}

const FlowHighlight& FlowWorkspace::highlight() const { return session_->run().light(); }

StateMachine::StateMachine& FlowWorkspace::machine() { return session_->run().machine(); }

void FlowWorkspace::ShowRunning(bool running) {
  if (auto* p = kit::Ref(view_.playButton, "FlowWorkspace.playButton")) p->SetActive(!running);
  if (auto* s = kit::Ref(view_.stopButton, "FlowWorkspace.stopButton")) s->SetActive(running);
}

void FlowWorkspace::Run() {
  FlowSession* session = kit::Ref(session_, "FlowWorkspace.session");
  if (!session || running()) return;
  ShowRunning(true);
  session->run().Start(*program_);
}

void FlowWorkspace::Stop() {
  if (FlowSession* session = session_.Get()) session->run().Stop();
}

}  // namespace flow
