/*
 * Passes button taps to the wiring functions, which change the setup shared with the window and
 * then repaint the view. Taps do nothing until SetMotorSetup has supplied a setup. The builder
 * makes the dialog first, because the panel takes its view and the window refers to its root.
 */
#include "ui/widgets/MotorSetupPanel.h"

#include "ui/kit/Build.h"

void MotorSetupPanel::SetMotorSetup(std::shared_ptr<MotorSetup> setup) {
  // A null setup leaves the last painting in place and makes later taps do nothing.
  setup_ = std::move(setup);
  if (setup_) wiring::PaintAll(view_, *setup_);
}

void MotorSetupPanel::ToggleRotation(int index) {
  if (setup_) wiring::Cycle(view_, *setup_, index);
}

void MotorSetupPanel::ToggleReverse() {
  if (setup_) wiring::FlipReverse(view_, *setup_);
}

void MotorSetupPanel::PlayDemo(int index) {
  if (setup_) wiring::PlayDemo(*setup_, index);
}

void MotorSetupPanel::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const { wiring::NeedHandles(out, "MotorSetupPanel", view_); }

MotorSetupWindow* BuildMotorSetupWindow(engine::GameObject* dialogLayer) {
  const wiring::WiringDialog dialog = wiring::BuildDialog(dialogLayer, "MotorSetup");
  kit::Label(dialog.side, {.name = "Hint", .text = kit::Text::Key("wiring.hint"), .style = kit::TextStyle::Caption,
                           .colour = kit::Palette::InkSoft(), .align = engine::TextAnchor::UpperLeft, .wrap = true,
                           .box = {.minHeightMm = 2 * kit::Size::TapMm, .flexibleHeight = 1}});
  // Added after the hint, whose flexible height takes the spare room, so the button sits at the
  // foot.
  wiring::AddDone(dialog);
  auto* panel = dialog.root->AddComponent<MotorSetupPanel>(dialog.view);
  wiring::BindButtons(dialog, panel);
  dialog.root->SetActive(false);
  auto* window = dialogLayer->AddComponent<MotorSetupWindow>();
  window->window = dialog.root->ref();
  return window;
}
