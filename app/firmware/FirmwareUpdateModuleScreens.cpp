// The module update overlay's template: a card over a dimmed backdrop with the headline, the
// explanation, a scrolling row of modules and the two controls.
#include "app/firmware/FirmwareUpdateModule.h"

#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Screen.h"

namespace firmware {

FirmwareUpdateModuleItem* BuildFirmwareUpdateModuleItem(engine::GameObject* container) {
  auto* row = kit::Card(container, {.name = "Module", .colour = kit::Palette::Background(),
                                    .group = {.axis = kit::Axis::Row, .spacingMm = 2, .padMm = 1.5f},
                                    .box = {.heightMm = 11, .minHeightMm = 11}});
  auto* picture = kit::Picture(row, {.name = "Picture", .sprite = "modules", .box = {.widthMm = 8, .flexibleWidth = 1}});
  auto* status = kit::Picture(row, {.name = "Status", .sprite = "arrow_down", .colour = kit::Palette::Navy(), .box = kit::Fixed(6, 6)});
  return row->AddComponent<FirmwareUpdateModuleItem>(
      FirmwareUpdateModuleItem::View{.moduleImage = picture->ref<engine::Image>(), .statusImage = status->ref<engine::Image>()});
}

FirmwareUpdateModule* BuildFirmwareUpdateModule(FirmwareUpdateModule::Def def) {
  using Overlay = FirmwareUpdateModule;
  Overlay::View v;
  auto* holder = kit::ScreenCanvas({.name = "ModuleUpdateCanvas", .sortingOrder = 15});
  auto* layer = kit::DialogLayer(holder);
  auto* root = kit::Node(layer, "ModuleUpdate", {}, {.anchorMin = {0.15f, 0.08f}, .anchorMax = {0.85f, 0.92f}});
  v.canvas = root->ref();
  auto* card = kit::Card(root, {.name = "Card", .group = {.spacingMm = kit::Size::GapMm, .padMm = kit::Size::PadMm}});
  v.message = kit::Label(card, {.name = "Message", .style = kit::TextStyle::Title, .wrap = true,
                                .box = {.heightMm = 12, .minHeightMm = 9}})->ref<engine::Text>();
  v.message2 = kit::Label(card, {.name = "Message2", .wrap = true, .box = {.heightMm = 10, .minHeightMm = 7}})->ref<engine::Text>();
  // No padding around the rows (each is a card of its own), so that even squeezed to its least
  // height on a phone the list shows a whole row; the rows below it fade into the card.
  auto list = kit::List(card, {.name = "Modules", .padMm = 0, .edgeFade = kit::Palette::Card(),
                               .box = {.heightMm = 14, .minHeightMm = 11, .flexibleHeight = 1}});
  v.container = list.content->gameObject()->ref();
  v.list = list.scroll->gameObject()->ref();
  // The finish screen's checkmark takes the list's room: in the middle of it, as large as the card
  // leaves room for (a phone's card is short).
  auto* done = kit::Node(card, "Checkmark", {.heightMm = 24, .minHeightMm = 12, .flexibleHeight = 1});
  kit::Picture(done, {.name = "Check", .sprite = "check", .colour = kit::Palette::Green(), .place = {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 1}, .offsetMinMm = {-15, 0}, .offsetMaxMm = {15, 0}}});
  v.checkmark = done->ref();
  auto* buttons = kit::Group(card, "Buttons", {.axis = kit::Axis::Row, .expandMain = true}, {.heightMm = kit::Size::MainTapMm, .minHeightMm = kit::Size::MainTapMm});
  v.buttons = buttons->ref();
  auto update = kit::Button(buttons, {.name = "Update", .text = kit::Text::Key("firmware.module.update"), .role = kit::Role::Main,
                                      .box = {.minWidthMm = 30, .minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 1}});
  auto retry = kit::Button(buttons, {.name = "Retry", .text = kit::Text::Key("firmware.try_again"), .role = kit::Role::Secondary,
                                     .box = {.minWidthMm = 30, .minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 1}});
  auto finish = kit::Button(buttons, {.name = "Finish", .text = kit::Text::Key("firmware.module.finish"), .role = kit::Role::Main,
                                      .box = {.minWidthMm = 30, .minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 1}});
  v.update = update.button->ref<engine::Button>();
  v.retry = retry.button->ref<engine::Button>();
  v.finish = finish.button->ref<engine::Button>();
  v.finishLabel = finish.label->ref<engine::Text>();
  root->SetActive(false);  // hidden until a module reports that it needs an update
  auto* overlay = holder->AddComponent<Overlay>(std::move(v), def);
  kit::Bind(update.button->onClick, overlay, &Overlay::StartUpdate);
  // After a failure "Try again" tries the failed modules again and "Continue" closes, leaving the
  // robot as it is; after a whole update "Finish" closes.
  kit::Bind(retry.button->onClick, overlay, &Overlay::Retry);
  kit::Bind(finish.button->onClick, overlay, &Overlay::Finish);
  return overlay;
}

}  // namespace firmware
