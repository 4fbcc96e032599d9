/*
 * Builds the wiring dialog under a layer by adding two flip switches to the shared dialog from the
 * wiring widgets, then attaches a JoystickSettings component and binds the controls to it. The
 * result is handed back hidden, together with the component that handles it.
 */
#include "live/WiringPanel.h"

#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/widgets/MotorWiring.h"

WiringPanelView BuildWiringPanel(engine::GameObject* layer, std::function<void()> onChanged) {
  using engine::GameObject;
  const wiring::WiringDialog dialog = wiring::BuildDialog(layer, "WiringPanel");
  JoystickSettingsView view{dialog.view};
  view.onChanged = std::move(onChanged);
  // The live panel's own controls: the two flip switches between reverse and "Done".
  engine::Toggle* flips[2] = {};
  const char* flipKeys[2] = {"live.wiring.flip_horizontal", "live.wiring.flip_vertical"};
  for (int f = 0; f < 2; ++f) {
    GameObject* row = kit::Group(dialog.side, f == 0 ? "FlipHorizontal" : "FlipVertical",
                                 {.axis = kit::Axis::Row, .align = engine::TextAnchor::MiddleLeft, .expandCross = false},
                                 {.minHeightMm = kit::Size::TapMm});
    kit::Label(row, {.name = "Caption", .text = kit::Text::Key(flipKeys[f]), .align = engine::TextAnchor::MiddleLeft, .wrap = true,
                     .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
    flips[f] = kit::Toggle(row, {.name = "Switch"}).toggle;
  }
  view.flipHorizontal = flips[0]->ref<engine::Toggle>();
  view.flipVertical = flips[1]->ref<engine::Toggle>();
  // Comes after the loop because the switches are to stand before the button in the side column.
  wiring::AddDone(dialog);

  // The view is moved away here, so every handle has to be filled in before this line; the
  // bindings below use the local flips array instead.
  auto* panel = dialog.root->AddComponent<JoystickSettings>(std::move(view));
  wiring::BindButtons(dialog, panel);
  kit::Bind(flips[0]->onValueChanged, panel, &JoystickSettings::ToggleHorizontal);
  kit::Bind(flips[1]->onValueChanged, panel, &JoystickSettings::ToggleVertical);
  dialog.root->SetActive(false);
  return {dialog.root, panel};
}
