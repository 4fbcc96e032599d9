#pragma once
// LedScreen : engine::Component. The 8 x 8 matrix control: what the child paints on the painter
// beside it goes to the robot's matrix, turned by the chosen quarter turns; switched off it sends
// a blank matrix. Painting is only possible in play mode (the painter is one of the control's behaviours).
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "ui/matrix/BoolGrid.h"
#include "ui/matrix/LedScreenCode.h"

class ZukiComponent;

struct LedScreenView {
  engine::Ref<LedScreenCode> painter{};    // required
  engine::Ref<engine::Graphic> onButton{};  // required: lit while the screen is on
};

class LedScreen : public engine::Component {
public:
  static constexpr int kSize = 8;

  explicit LedScreen(LedScreenView view) : view_(std::move(view)) {}

  // The robot's row bytes of a painting [row from the bottom, column from the left], after
  // `rotation` quarter turns counter-clockwise: byte 0 is the bottom row, bit 0 the left column.
  static std::vector<std::uint8_t> Encode(const BoolGrid& painting, int rotation);

  bool on() const { return on_; }
  int rotation() const { return rotation_; }
  void ToggleOn();
  void Reset();
  void Rotate();
  void SetPixel(int x, int y, bool on);
  void PlayMode() { RefreshServiceMatrix(); }
  void RefreshServiceMatrix();
  void DeclareMessages(engine::MessageTable& t) override;

protected:
  // Awake: the painter exists; its changes are sent from now on.
  void Awake() override;
  // End of play with the module present blanks the robot's matrix.
  void OnDisable() override;

private:
  int index() const;

  LedScreenView view_;
  bool on_ = true;
  int rotation_ = 0;
  engine::Ref<ZukiComponent> component_;
  engine::Subscription painted_;
};
