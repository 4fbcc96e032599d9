/*
 * Keeps the preview's run, its button and the robot's reports in step through one flag, running_.
 * Taps and reports both end in TogglePreview, which starts or stops the Challenge; Update drops
 * the flag when the child's program takes over.
 */
#include "tutorials/challenges/ChallengePreview.h"

#include "link/ZukiInterface.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "tutorials/challenges/Challenge.h"

namespace challenges {

void ChallengePreview::Awake() {
  if (auto* image = def_.previewButton.Get()) previewPlay_ = image->sprite();
  runReport_ = ZukiInterface::RunProgramEvent.Subscribe([self = ref<ChallengePreview>()](std::uint8_t run) {
    if (ChallengePreview* p = self.Get()) p->RunProgramChanged(run);
  });
}

void ChallengePreview::TogglePreview() {
  Challenge* challenge = def_.challenge.Get();
  WorkspaceCode* code = def_.workspace.Get();
  // Flipped first, so a report of the new state matches it and toggles nothing.
  running_ = !running_;
  if (challenge && code) {
    if (running_) {
      if (code->Running()) code->ToggleRun();  // the runtime is the preview's now
      challenge->Run(*code);
    } else {
      challenge->Stop(*code);
    }
  }
  ShowState();
}

void ChallengePreview::RunProgramChanged(int run) {
  const WorkspaceCode* code = def_.workspace.Get();
  if (code && code->Running()) return;  // the child's program: its own run control follows it
  if ((run != 0) != running_) TogglePreview();
}

void ChallengePreview::Update() {
  const WorkspaceCode* code = def_.workspace.Get();
  if (running_ && code && code->Running()) {
    // Challenge::Stop is not called here, since it would stop the machine the child's program now
    // uses.
    running_ = false;  // the child's start rebuilt the runtime: the preview is over
    ShowState();
  }
}

void ChallengePreview::ShowState() {
  if (auto* image = def_.previewButton.Get()) image->SetSprite(running_ ? def_.previewPause : previewPlay_);
}

}  // namespace challenges
