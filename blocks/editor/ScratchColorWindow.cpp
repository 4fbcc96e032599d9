/*
 * Keeps a colour wheel and a brightness slider in step with a block's colour. On waking, the
 * block's colour is split between the two controls before their change events are bound. After
 * that, a move of either control recombines both and writes the result to the block while it
 * exists.
 */
#include "blocks/editor/ScratchColorWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/kit/Bind.h"

ScratchColorWindow::ScratchColorWindow(ScratchColorWindowView view, engine::Ref<ScratchColor> element)
    : view_(std::move(view)), element_(std::move(element)) {}

void ScratchColorWindow::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchColorWindow.colorWheel", view_.colorWheel);
  kit::Need(out, "ScratchColorWindow.brightness", view_.brightness);
}

void ScratchColorWindow::Awake() {
  kit::CheckRequired(*this);
  if (ScratchColor* e = element()) SetColor(e->color());
  engine::Ref<ScratchColorWindow> self = ref<ScratchColorWindow>();
  if (ColorWheel* wheel = kit::Ref(view_.colorWheel, "ScratchColorWindow.colorWheel"))
    wheelChanged_ = wheel->onValueChanged.Subscribe([self](engine::Color) {
      if (auto* w = self.Get()) w->RefreshColor();
    });
  if (engine::Slider* slider = kit::Ref(view_.brightness, "ScratchColorWindow.brightness"))
    sliderChanged_ = SignalConnection<float>(slider, slider->onValueChanged, [self](float) {
      if (auto* w = self.Get()) w->RefreshColor();
    });
}

engine::Color ScratchColorWindow::color() const {
  const ColorWheel* wheel = view_.colorWheel.Get();
  const engine::Slider* slider = view_.brightness.Get();
  const engine::Color c = wheel ? wheel->value() : engine::Color::White();
  // Slider 127.5 gives 0.5, turning wheel colour (1, 0.5, 0) into (0.5, 0.25, 0); without a
  // slider, brightness is full.
  const float v = slider ? slider->value() / 255 : 1;
  return {c.r * v, c.g * v, c.b * v, 1};
}

void ScratchColorWindow::SetColor(engine::Color c) {
  float h = 0, s = 0, v = 0;
  engine::RgbToHsv(c, h, s, v);
  // The controls are set in turn; a refresh in between would mix new brightness with the old wheel
  // colour.
  skip_ = true;
  if (engine::Slider* slider = kit::Ref(view_.brightness, "ScratchColorWindow.brightness")) slider->SetValue(v * 255);
  // Full value here, since color() multiplies by the slider: half brightness in both would read
  // back as a quarter.
  if (ColorWheel* wheel = kit::Ref(view_.colorWheel, "ScratchColorWindow.colorWheel")) wheel->SetValue(engine::HsvToRgb(h, s, 1));
  skip_ = false;
}

void ScratchColorWindow::RefreshColor() {
  if (skip_) return;
  if (ScratchColor* e = element()) e->SetColor(color());
}

void ScratchColorWindow::Close() { engine::Destroy(gameObject()); }
