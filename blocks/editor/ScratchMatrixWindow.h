#pragma once
// ScratchMatrixWindow : engine::Component. Edits the picture of a block's picture field: an 8x8
// LED-matrix picture, or a 16x16 display picture with the gallery of pictures drawn in the
// screen's display windows. While it is open the robot shows the picture (ScratchPicturePreview).
#include <vector>

#include "blocks/editor/ScratchPicturePreview.h"
#include "blocks/elements/ScratchMatrix.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/kit/RequiredHandles.h"
#include "ui/matrix/FlowMatrix16Frame.h"
#include "ui/matrix/FlowMatrixSelector.h"
#include "ui/matrix/LedScreenCode.h"
#include "ui/matrix/PictureGallery.h"

struct ScratchMatrixWindowView {
  engine::Ref<LedScreenCode> ledScreen{};        // the large drawing grid
  engine::Ref<FlowMatrixSelector> selector{};    // the gallery strip; none in the LED-matrix window
};

class ScratchMatrixWindow : public engine::Component, public kit::IRequiredHandles {
public:
  ScratchMatrixWindow(ScratchMatrixWindowView view, engine::Ref<ScratchMatrix> matrix);

  // The display pictures drawn in the screen's windows (the session's; the window's own off a screen).
  PictureGallery<FlowMatrix16Frame>& images() const;

  ScratchMatrix* matrix() const { return matrix_.Get(); }
  bool display() const { return display_; }
  const ScratchPicturePreview& preview() const { return preview_; }

  // Bound to the drawing grid: the part (and the selected gallery picture) take the drawing.
  void ScreenChanged(BoolGrid& value);
  // Only the robot's copy turns: the part's rotation goes on a quarter turn.
  void Rotate();
  void Clear();
  // Bound to the strip's events.
  void ScreenAdded();
  void ScreenSelected(int index);
  void ScreenKilled(int index);
  void Close();

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake: the window's widgets exist; the gallery strip has not started.
  void Awake() override;
  // Start: the strip's thumbnails can be made.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  ScratchMatrixWindowView view_;
  engine::Ref<ScratchMatrix> matrix_;
  bool display_ = false;
  ScratchPicturePreview preview_;
  std::vector<engine::Subscription> subscriptions_;
  mutable PictureGallery<FlowMatrix16Frame> ownGallery_;
};
