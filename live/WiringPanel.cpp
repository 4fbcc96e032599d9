#include "live/WiringPanel.h"

#include <string>

#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"

WiringPanelView BuildWiringPanel(engine::GameObject* layer, std::function<void()> onChanged) {
  using engine::GameObject;
  const kit::DialogView dialog = kit::Dialog(layer, {.name = "WiringPanel", .title = kit::Text::Key("live.wiring.title"),
                                                     .button = kit::Text::Key("live.wiring.done"), .widthMm = 140});
  GameObject* card = dialog.title->gameObject()->transform().parent()->gameObject();
  // The panel is too tall for a phone held sideways with the dialog's own button row: "Done" goes
  // into the side column instead.
  dialog.body->gameObject()->SetActive(false);
  dialog.button->gameObject()->transform().parent()->gameObject()->SetActive(false);

  GameObject* content = kit::Group(card, "Content", {.axis = kit::Axis::Row, .spacingMm = 3, .align = engine::TextAnchor::UpperCenter,
                                                     .expandCross = false});
  GameObject* motors = kit::Group(content, "Motors", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandCross = false});
  JoystickSettingsView view{.onChanged = std::move(onChanged)};
  struct Pending {
    engine::Button* demo;
    engine::Button* buttons[3];
  };
  std::vector<Pending> pending;
  for (int i = 0; i < MotorSetup::kSlots; ++i) {
    GameObject* column = kit::Group(motors, "Motor " + std::to_string(i + 1), {.spacingMm = kit::Size::GapMm, .expandCross = false});
    const kit::ButtonView demo = kit::Button(column, {.name = "Demo", .text = kit::Text::Plain(std::to_string(i + 1)), .role = kit::Role::Quiet});
    const char* sprites[3] = {"wiring_left", "wiring_stop", "wiring_right"};
    const char* names[3] = {"Left", "Stop", "Right"};
    Pending p{demo.button, {}};
    for (int b = 0; b < 3; ++b) {
      const kit::ButtonView v = kit::Button(column, {.name = names[b], .icon = sprites[b], .tintIcon = false});
      p.buttons[b] = v.button;
      auto& slot = b == 0 ? view.left : b == 1 ? view.minus : view.right;
      slot[static_cast<std::size_t>(i)] = v.icon->ref<engine::Graphic>();
    }
    pending.push_back(p);
  }
  GameObject* side = kit::Group(content, "Side", {.spacingMm = kit::Size::GapMm, .expandCross = true}, {.widthMm = 58});
  const kit::ButtonView reverse = kit::Button(side, {.name = "Reverse", .text = kit::Text::Key("live.wiring.reverse"), .icon = "wiring_reverse",
                                                     .tintIcon = false});
  view.reverse = reverse.icon->ref<engine::Graphic>();
  engine::Toggle* flips[2] = {};
  const char* flipKeys[2] = {"live.wiring.flip_horizontal", "live.wiring.flip_vertical"};
  for (int f = 0; f < 2; ++f) {
    GameObject* row = kit::Group(side, f == 0 ? "FlipHorizontal" : "FlipVertical",
                                 {.axis = kit::Axis::Row, .align = engine::TextAnchor::MiddleLeft, .expandCross = false},
                                 {.minHeightMm = kit::Size::TapMm});
    kit::Label(row, {.name = "Caption", .text = kit::Text::Key(flipKeys[f]), .align = engine::TextAnchor::MiddleLeft, .wrap = true,
                     .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
    flips[f] = kit::Toggle(row, {.name = "Switch"}).toggle;
  }
  view.flipHorizontal = flips[0]->ref<engine::Toggle>();
  view.flipVertical = flips[1]->ref<engine::Toggle>();
  const kit::ButtonView done = kit::Button(side, {.name = "Done", .text = kit::Text::Key("live.wiring.done"), .role = kit::Role::Main,
                                                  .box = {.minWidthMm = kit::Size::TapMm, .minHeightMm = kit::Size::MainTapMm}});

  auto* panel = dialog.root->AddComponent<JoystickSettings>(std::move(view));
  for (int i = 0; i < MotorSetup::kSlots; ++i) {
    const Pending& p = pending[static_cast<std::size_t>(i)];
    kit::Bind(p.demo->onClick, panel, &JoystickSettings::PlayDemo, i);
    for (engine::Button* b : p.buttons) kit::Bind(b->onClick, panel, &JoystickSettings::ToggleRotation, i);
  }
  kit::Bind(reverse.button->onClick, panel, &JoystickSettings::ToggleReverse);
  kit::Bind(flips[0]->onValueChanged, panel, &JoystickSettings::ToggleHorizontal);
  kit::Bind(flips[1]->onValueChanged, panel, &JoystickSettings::ToggleVertical);
  kit::BindHide(done.button->onClick, dialog.root);
  dialog.root->SetActive(false);
  return {dialog.root, panel};
}
