#pragma once
// kit::KeepInView : engine::Component. On a pop-up's layer stretched over what it belongs to (a
// card): every late update it centres `window` on the layer, then moves it the least that brings
// it inside the visible part of the page (every masking ancestor's rectangle, cut together) and
// the screen. A window larger than the visible part is centred on it. The backdrop, when there is
// one, is laid over the whole screen. The layer should be a canvas of its own, so that no mask
// cuts what stands out. While the layer's canvas group (if it has one) is faded out, nothing moves.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace kit {

// The sorting order of a pop-up's own canvas: above the page (0), below the banners (10) and the
// dialogs (20).
constexpr int kPopUpLayer = 5;

class KeepInView : public engine::Component {
public:
  explicit KeepInView(engine::Ref<engine::RectTransform> window, engine::Ref<engine::RectTransform> backdrop = {})
      : window_(std::move(window)), backdrop_(std::move(backdrop)) {}

  // The move (in the layer's units) that brings [min, max] inside [areaMin, areaMax]: zero when it
  // lies inside; centred on the area along an axis where it is larger.
  static engine::Vector2 Shift(engine::Vector2 min, engine::Vector2 max, engine::Vector2 areaMin, engine::Vector2 areaMax);

protected:
  // LateUpdate: the layout of the frame before has sized the window; a move now is drawn this frame.
  void LateUpdate() override;

private:
  engine::Ref<engine::RectTransform> window_;
  engine::Ref<engine::RectTransform> backdrop_;  // centred on the layer; sized to the screen
};

}  // namespace kit
