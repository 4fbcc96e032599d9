/*
 * Builds the charging overlay as a tree of objects and hands its changing parts to a
 * ChargingScreen component. The component sits on an outer holder that is left active while the
 * canvas beneath it starts switched off, so it can run with nothing on show. The parts have to
 * exist before the component, whose view is filled from them, and the button is bound last because
 * its click calls that component.
 */
#include "app/ChargingOverlay.h"

#include "app/RobotStatusDisplays.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Screen.h"

namespace hub {

void BuildChargingOverlay() {
  // The component's own object holds the overlay's canvas, so switching the object off (the
  // firmware update does while its dialog is open) takes the overlay away with it; the canvas is
  // off while the component starts, so it is not among the overlays it hides.
  auto* holder = engine::GameObject::CreateWith<engine::RectTransform>("ChargingOverlay");
  auto* canvas = kit::ScreenCanvas({.name = "Charging", .sortingOrder = 30});
  canvas->SetParent(holder, false);
  // Takes the taps that miss the card, so the screen underneath cannot be used while the overlay
  // is up.
  kit::Panel(canvas, {.name = "Backdrop", .colour = kit::Palette::Background(), .sprite = "", .catchesTaps = true});
  // Both anchors sit at the centre, so the offsets alone give the size: 100 mm by 60 mm.
  auto* card = kit::Card(canvas, {.name = "Card", .group = {.spacingMm = 1.5f, .padMm = 4},
                                  .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-50, -30}, .offsetMaxMm = {50, 30}}});
  auto* title = kit::Group(card, "Title", {.axis = kit::Axis::Row, .spacingMm = 2}, {.heightMm = kit::Type::TitleMm * 1.4f});
  kit::Picture(title, {.name = "Bolt", .sprite = "charging_bolt", .colour = kit::Palette::Green(), .box = kit::Fixed(8, 8)});
  kit::Label(title, {.name = "Text", .text = kit::Text::Key("charging.title"), .style = kit::TextStyle::Title, .box = {.heightMm = kit::Type::TitleMm * 1.4f}});
  // The robot's name as the status panel shows it (read-only here).
  auto* nameText = kit::Label(card, {.name = "Name", .style = kit::TextStyle::Body, .bold = true, .box = {.heightMm = kit::Type::BodyMm * 1.6f}});
  // The component's view takes the name as an InputField, so the label's own object gets one that
  // shows its value through that same label.
  auto* name = nameText->gameObject()->AddComponent<engine::InputField>();
  name->textComponent = nameText->ref<engine::Text>();
  name->readOnly = true;
  // The shell at its sprite's proportions (2 : 1); the level fills its body as on the robot page.
  auto* gauge = kit::Node(card, "Gauge", {.heightMm = 12});
  // The offsets make it 24 mm wide and the gauge row is 12 mm tall, which gives the 2 : 1. With
  // preserveAspect off, changing only one of the two would stretch the sprite.
  auto* shell = kit::Picture(gauge, {.name = "Shell", .sprite = "battery_shell", .colour = kit::Palette::Navy(), .preserveAspect = false,
                                     .place = {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 1}, .offsetMinMm = {-12, 0}, .offsetMaxMm = {12, 0}}});
  // The anchors are fractions of the shell, spanning 0.76 of its width and 0.68 of its height,
  // about 18.2 mm by 8.2 mm, so the level follows the shell when that is resized.
  auto* level = kit::Picture(shell->gameObject(), {.name = "Level", .sprite = "battery_level", .preserveAspect = false,
                                                   .place = {.anchorMin = {0.08f, 0.16f}, .anchorMax = {0.84f, 0.84f}}});
  level->SetType(engine::ImageType::Filled);
  level->SetFillMethod(engine::FillMethod::Horizontal);
  auto* label = kit::Label(card, {.name = "Label", .text = kit::Text::Key("charging.body"), .colour = kit::Palette::InkSoft(), .wrap = true,
                                  .box = {.heightMm = kit::Type::BodyMm * 1.8f}});
  // Both help texts are built and neither is switched off here; the component receives the two
  // objects separately and can show or hide each.
  auto* oldHelp = kit::Label(card, {.name = "OldHelp", .text = kit::Text::Key("charging.help_old"), .wrap = true, .box = {.heightMm = kit::Type::BodyMm * 2.4f}});
  auto* newHelp = kit::Label(card, {.name = "NewHelp", .text = kit::Text::Key("charging.help_new"), .wrap = true, .box = {.heightMm = kit::Type::BodyMm * 2.4f}});
  auto disconnect = kit::Button(card, {.name = "Disconnect", .text = kit::Text::Key("disconnect"), .icon = "disconnect", .role = kit::Role::Danger,
                                       .box = {.heightMm = kit::Size::MainTapMm, .minHeightMm = kit::Size::MainTapMm}});
  canvas->SetActive(false);
  auto* screen = holder->AddComponent<ChargingScreen>(ChargingScreen::View{.canvas = canvas->GetComponent<engine::Canvas>()->ref<engine::Canvas>(),
                                                                         .name = name->ref<engine::InputField>(),
                                                                         .batteryLevel = level->ref<engine::Image>(),
                                                                         .batteryLabel = label->ref<engine::Text>(),
                                                                         .oldHelpButton = oldHelp->gameObject()->ref(),
                                                                         .newHelpButton = newHelp->gameObject()->ref()});
  kit::Bind(disconnect.button->onClick, screen, &ChargingScreen::Disconnect);
}

}  // namespace hub
