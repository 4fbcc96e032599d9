#pragma once
// FlowMatrix16AnimationSettings : engine::Component, the animation part of a Matrix16Anim node's
// panel: the 16 × 16 painter showing one of the five frames, the frame arrows with "n/5", and the
// strip of the gallery's animations. The gallery is the screen's (FlowSession), shared by every such
// panel on it and never saved (each node saves its own animation). Choosing or painting an animation gives the
// node that very gallery animation: two nodes that chose the same one share it.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/FlowActionData.h"
#include "ui/matrix/FlowMatrixSelector.h"
#include "ui/matrix/LedScreenCode.h"

namespace flow {

class FlowMatrix16AnimationSettings;
// Builds the part for the node `data` under `parent` (a panel's column of fields); the gallery
// strip goes under `galleryParent` when one is given (a second column).
FlowMatrix16AnimationSettings* BuildAnimationSettings(engine::GameObject* parent, std::shared_ptr<FlowActionData> data,
                                                      engine::GameObject* galleryParent = nullptr);

class FlowMatrix16AnimationSettings : public engine::Component {
public:
  static constexpr int MaxFrames = FlowMatrix16Animation::FrameCount;
  // The gallery: the session's, or the part's own off every flow screen.
  std::vector<std::shared_ptr<FlowMatrix16Animation>>& animations();

  // All four required: the builder makes them with the part.
  engine::Ref<engine::Text> frameLabel;
  engine::Ref<FlowMatrixSelector> selector;
  engine::Ref<LedScreenCode> matrix;
  engine::Ref<engine::ScrollRect> strip;

  int frame() const { return frame_; }
  int selected() const { return selected_; }
  const std::shared_ptr<FlowActionData>& data() const { return data_; }
  // Adds a thumbnail per gallery animation, then selects the node's animation: the last equal one
  // in the gallery, or the node's own, added to the gallery (so opening never loses a drawing).
  void SetData(std::shared_ptr<FlowActionData> data);

  // The selector's events, the frame arrows and the painter.
  void ScreenSelected(int index);
  void ScreenAdded();
  // A deleted thumbnail takes its gallery entry along, so thumbnails and entries keep matching;
  // nodes holding that animation keep it.
  void ScreenKilled(int index);
  void ChangeFrame(int offset);
  void MatrixChanged();

protected:
  // The strip scrolls only once it has settled at its start.
  void Update() override;

private:
  friend FlowMatrix16AnimationSettings* BuildAnimationSettings(engine::GameObject*, std::shared_ptr<FlowActionData>, engine::GameObject*);
  void ShowFrame();
  FlowMatrix16Animation* Selected();

  std::shared_ptr<FlowActionData> data_;
  int frame_ = 0;
  int selected_ = -1;
  float scrollDelay_ = 0;
  std::vector<engine::Subscription> subscriptions_;
  std::vector<std::shared_ptr<FlowMatrix16Animation>> ownGallery_;
};


}  // namespace flow
