#pragma once
// ScratchAnimationWindow : engine::Component. Edits the five-frame display animation of a block's
// animation field, offers the robot's three built-in animations and a gallery of the child's own
// (kept since the app started, never saved), shows the large grid's picture on the robot while open
// and plays the animation on the robot on request.
#include <vector>

#include "blocks/editor/ScratchPicturePreview.h"
#include "blocks/elements/ScratchAnimation.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"
#include "ui/matrix/FlowMatrix16Animation.h"
#include "ui/matrix/FlowMatrixSelector.h"
#include "ui/matrix/LedScreenCode.h"
#include "ui/matrix/PictureGallery.h"

struct ScratchAnimationWindowView {
  engine::Ref<LedScreenCode> ledScreen{};      // the large drawing grid
  engine::Ref<FlowMatrixSelector> selector{};  // the gallery strip
  engine::Ref<engine::Text> frameLabel{};      // "1/5"
  // Greyed and locked while a built-in animation is chosen (the robot draws those itself).
  std::vector<engine::Ref<engine::Selectable>> disableHardcoded{};
  engine::Color drawingColour = engine::Color::White();  // the grid's colour while it can be drawn
};

class ScratchAnimationWindow : public engine::Component, public kit::IRequiredHandles {
public:
  static constexpr int MaxFrames = FlowMatrix16Animation::FrameCount;
  // Action id of the preview run.
  static constexpr int PreviewId = 119;
  // Without an answer from the robot the picture previews come back after this long.
  static constexpr double PreviewTimeoutSeconds = 5;
  static constexpr int BuiltIns = ScratchAnimation::LastBuiltIn + 1;

  ScratchAnimationWindow(ScratchAnimationWindowView view, engine::Ref<ScratchAnimation> animation);

  // The three built-in animations followed by the child's own, made with the screen's first window
  // (the session's; the window's own off a screen).
  PictureGallery<FlowMatrix16Animation>& animations() const;
  // The picture that stands for built-in animation `index` (0 to 2) in the gallery.
  static BoolGrid BuiltInPicture(int index);

  ScratchAnimation* animation() const { return animation_.Get(); }
  int frame() const { return frame_; }
  int selected() const;
  bool previewing() const { return previewing_; }
  const ScratchPicturePreview& preview() const { return preview_; }

  void ChangeFrame(int offset);
  void MatrixChanged(BoolGrid& values);
  void ScreenSelected(int index);
  void ScreenAdded();
  void ScreenKilled(int index);
  // Clears the current frame of a user animation; a built-in one stays as it is.
  void Reset();
  void Rotate();
  // Plays the block's animation on the robot under PreviewId; picture previews wait for its answer.
  void Preview();
  void ActionResponse(int id, int status);
  void Close();

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake: the window's widgets exist; the gallery strip has not started.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  FlowMatrix16Animation* Selection() const;
  void ShowFrame();
  void Lock(bool builtIn);

  ScratchAnimationWindowView view_;
  engine::Ref<ScratchAnimation> animation_;
  int frame_ = 0;
  bool previewing_ = false;
  double previewSince_ = 0;
  ScratchPicturePreview preview_;
  std::vector<engine::Subscription> subscriptions_;
  mutable PictureGallery<FlowMatrix16Animation> ownGallery_;
};
