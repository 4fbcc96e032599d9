#pragma once
// FakeScaler : engine::Component. Draws its target's contents at a fixed design height while the
// rectangle keeps its size on screen: the target measures the design size in its own units and
// this rectangle is scaled down (or up) by k = its height / design height. Runs once, in Start.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace workspace {

struct FakeScalerDef {
  float targetHeightMobile = 1080;  // canvas units of the design on a small screen
  float targetHeightTablet = 1536;  // and on every other screen
  engine::Ref<engine::RectTransform> target{};  // the rectangle whose size is adjusted
};

class FakeScaler : public engine::Component {
public:
  explicit FakeScaler(FakeScalerDef def) : def_(std::move(def)) {}

  // What Start does, for a rectangle of `size` and a design height: the target's size delta and
  // this rectangle's scale k (nothing changes for a height of 0 or less).
  struct Layout {
    engine::Vector2 targetSizeDelta;
    float k = 1;
  };
  static Layout For(engine::Vector2 size, float designHeight);

protected:
  // Start: the layout has run once, so the rectangle has its size on screen.
  void Start() override;

private:
  FakeScalerDef def_;
};

}  // namespace workspace
