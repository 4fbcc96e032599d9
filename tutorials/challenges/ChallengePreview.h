#pragma once
// ChallengePreview : engine::Component, the preview control of an open challenge on the editor's
// screen: it starts and stops the reference's run on the robot and shows pause while it runs,
// play otherwise, and follows what the robot reports, so the control always shows what the robot
// does. The preview and the child's own run share the editor's runtime: starting the preview stops
// the child's run, the child's run ends the preview, and a run report of the robot while the
// child's program runs is the child's, not the preview's.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class WorkspaceCode;

namespace challenges {

class Challenge;

struct ChallengePreviewDef {
  engine::Ref<Challenge> challenge{};
  engine::Ref<WorkspaceCode> workspace{};
  engine::Ref<engine::Image> previewButton{};  // optional
  engine::SpritePtr previewPause{};            // shown while the preview runs
};

class ChallengePreview : public engine::Component {
public:
  explicit ChallengePreview(ChallengePreviewDef def) : def_(std::move(def)) {}

  // Starts or stops the preview (the control; once by the challenge's start).
  void TogglePreview();
  bool running() const { return running_; }

protected:
  // Awake: the button's sprite is the play sprite; the robot's run reports are followed.
  void Awake() override;
  // Update: a run of the child's program started meanwhile has ended the preview.
  void Update() override;
  void OnDestroy() override { runReport_.Reset(); }

private:
  void RunProgramChanged(int run);
  void ShowState();

  ChallengePreviewDef def_;
  engine::SpritePtr previewPlay_;
  bool running_ = false;
  engine::Subscription runReport_;
};

}  // namespace challenges
