#include "app/ConnectionManager.h"
#include "app/HubLook.h"
#include "app/HubParts.h"
#include "app/HubScreen.h"
#include "app/VuDoziv.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace hub {

using engine::GameObject;

DeviceListParts BuildDeviceList(GameObject* page, HubView& view) {
  DeviceListParts parts;
  const float margin = hublook::MarginMm(page);
  auto* face = kit::Group(page, "Disconnected", {.axis = kit::Axis::Row, .spacingMm = margin, .padMm = margin});
  view.disconnectedScreen = face->ref();

  // Beside the list: what to do, in words and in a picture.
  auto* side = kit::Group(face, "Side", {.spacingMm = 1.5f, .align = engine::TextAnchor::UpperLeft}, {.widthMm = 0, .flexibleWidth = 0.8f});
  kit::Label(side, {.name = "Title", .text = kit::Text::Key("hub.find_robot"), .style = kit::TextStyle::Title, .align = engine::TextAnchor::MiddleLeft,
                    .box = {.heightMm = kit::Type::TitleMm * 1.3f}});
  parts.greeting = kit::Label(side, {.name = "FirstLaunchGreeting", .text = kit::Text::Key("hub.greeting"), .colour = kit::Palette::Green(),
                                     .align = engine::TextAnchor::MiddleLeft, .wrap = true, .bold = true,
                                     .box = {.heightMm = kit::Type::BodyMm * 2.6f}})
                       ->gameObject();
  kit::Label(side, {.name = "Hint", .text = kit::Text::Key("hub.hint"), .colour = kit::Palette::InkSoft(), .align = engine::TextAnchor::UpperLeft,
                    .wrap = true, .box = {.heightMm = kit::Type::BodyMm * 2.6f}});
  kit::Picture(side, {.name = "Picture", .sprite = "robot_search", .box = {.heightMm = 8, .flexibleHeight = 1}});

  // The list, and below it the two ways on when the robot is not in it.
  auto* card = kit::Card(face, {.name = "Devices", .group = {.spacingMm = kit::Size::GapMm, .padMm = 1.5f}, .box = {.widthMm = 0, .flexibleWidth = 1.2f}});
  auto list = kit::List(card, {.name = "List"});
  auto* buttons = kit::Group(card, "Buttons", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true},
                             {.heightMm = kit::Size::TapMm + 0.5f});
  auto showAll = kit::Button(buttons, {.name = "ShowAllDevices", .text = kit::Text::Key("hub.show_all"), .icon = "robot_search", .iconMm = 6});
  view.showAllDevices = showAll.button->gameObject()->ref();
  parts.showAll = showAll.button;
  parts.skip = kit::Button(buttons, {.name = "Skip", .text = kit::Text::Key("hub.skip"), .icon = "tab_workshop", .role = kit::Role::Quiet, .iconMm = 6})
                   .button;
  // While no robot is heard: a calm note in the middle of the empty list.
  auto* searching = kit::Group(list.scroll->gameObject(), "Searching", {.spacingMm = kit::Size::GapMm}, {.ignoreLayout = true});
  kit::Picture(searching, {.name = "Spinner", .sprite = "spinner", .colour = kit::Palette::Green(), .box = kit::Fixed(10, 10)});
  kit::Label(searching, {.name = "Text", .text = kit::Text::Key("hub.searching"), .colour = kit::Palette::InkSoft(),
                         .box = {.heightMm = kit::Type::BodyMm * 1.5f}});
  parts.rows = list.content->gameObject();
  parts.spinner = searching;
  return parts;
}

void BindDeviceList(const DeviceListParts& parts, ConnectionManager* manager, VuDoziv* hub) {
  kit::Bind(parts.showAll->onClick, manager, &ConnectionManager::ShowAllDevices, true);
  kit::BindHide(parts.showAll->onClick, parts.showAll->gameObject());
  kit::Bind(parts.skip->onClick, hub, &VuDoziv::SkipConnection);
}

GameObject* ConnectionRow(GameObject* parent) {
  using namespace hublook;
  // The whole row is the target: the child taps the robot's name, as the hint says.
  auto row = kit::Button(parent, {.name = "Row", .role = kit::Role::Quiet, .box = {.heightMm = RowMm, .minHeightMm = RowMm}});
  auto* object = row.button->gameObject();
  kit::Picture(object, {.name = "Robot", .sprite = "robot", .box = kit::Fixed(9, 9)});
  auto* name = kit::Label(object, {.name = "Name", .style = kit::TextStyle::Body, .align = engine::TextAnchor::MiddleLeft, .bold = true,
                                   .box = {.heightMm = RowMm - 3, .flexibleWidth = 1}});
  auto* signal = kit::Group(object, "Signal", {.spacingMm = 0.5f}, kit::Fixed(11, RowMm - 3));
  auto* dot = kit::Picture(signal, {.name = "Dot", .sprite = "circle", .colour = {1, 0, 0, 1}, .box = kit::Fixed(3.5f, 3.5f)});
  auto* rssi = kit::Label(signal, {.name = "Rssi", .style = kit::TextStyle::Caption, .colour = kit::Palette::InkSoft(), .box = {.heightMm = 4}});
  auto* pill = kit::Panel(object, {.name = "Connect", .colour = kit::Palette::Green(), .box = kit::Fixed(26, 8.5f)});
  kit::Label(pill->gameObject(), {.name = "Label", .text = kit::Text::Key("connect"), .colour = kit::Palette::OnColour(), .bold = true,
                                  .place = {.offsetMinMm = {1, 0}, .offsetMaxMm = {-1, 0}}});
  auto* busy = kit::Picture(object, {.name = "Busy", .sprite = "spinner", .colour = kit::Palette::Green(), .box = kit::Fixed(8, 8)});
  busy->gameObject()->SetActive(false);
  auto* button = object->AddComponent<ConnectionButton>(ConnectionButton::View{.name = name->ref<engine::Text>(),
                                                                               .button = pill->gameObject()->ref(),
                                                                               .spinner = busy->gameObject()->ref(),
                                                                               .circle = dot->ref<engine::Image>(),
                                                                               .rssi = rssi->ref<engine::Text>(),
                                                                               .tapArea = row.button->ref<engine::Selectable>()});
  kit::Bind(row.button->onClick, button, &ConnectionButton::Connect);
  return object;
}

}  // namespace hub
