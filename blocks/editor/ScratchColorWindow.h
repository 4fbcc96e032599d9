#pragma once
// ScratchColorWindow : engine::Component. The colour window of a block's colour swatch: a colour
// wheel for hue and saturation and a slider for brightness (0 to 255); every change goes straight
// into the block's three number fields.
#include <vector>

#include "blocks/elements/ScratchColor.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "ui/SignalConnection.h"
#include "ui/kit/RequiredHandles.h"
#include "ui/widgets/ColorWheel.h"

struct ScratchColorWindowView {
  engine::Ref<ColorWheel> colorWheel{};
  engine::Ref<engine::Slider> brightness{};  // 0 to 255
};

class ScratchColorWindow : public engine::Component, public kit::IRequiredHandles {
public:
  ScratchColorWindow(ScratchColorWindowView view, engine::Ref<ScratchColor> element);

  ScratchColor* element() const { return element_.Get(); }
  // The wheel's colour scaled by the brightness, alpha 1.
  engine::Color color() const;
  // Sets wheel and slider to the colour without writing it back.
  void SetColor(engine::Color c);
  // Bound to the wheel and the slider: the block takes the colour (not while the window sets its
  // own controls).
  void RefreshColor();
  void Close();

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake: the widgets exist; the window shows the block's colour.
  void Awake() override;

private:
  ScratchColorWindowView view_;
  engine::Ref<ScratchColor> element_;
  bool skip_ = false;
  engine::Subscription wheelChanged_;
  SignalConnection<float> sliderChanged_;
};
