#include "app/ConnectionManager.h"
#include "app/HubLook.h"
#include "app/HubParts.h"
#include "app/HubScreen.h"
#include "app/NetworkRows.h"
#include "app/VuDoziv.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/Spinner.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace hub {

using engine::GameObject;

namespace {

// One robot in a list: the whole row is the target (the child taps the robot's name, as the hint
// says), `middle` fills it with what tells the robot apart, and it ends with the connect pill and
// the spinner shown while connecting.
struct RobotRow {
  kit::ButtonView row;
  GameObject* pill = nullptr;
  GameObject* busy = nullptr;
};
template <class Middle>
RobotRow BuildRobotRow(GameObject* parent, const std::string& name, Middle&& middle) {
  using namespace hublook;
  RobotRow parts;
  parts.row = kit::Button(parent, {.name = name, .role = kit::Role::Quiet, .box = {.heightMm = RowMm, .minHeightMm = RowMm}});
  auto* object = parts.row.button->gameObject();
  middle(object);
  parts.pill = kit::Panel(object, {.name = "Connect", .colour = kit::Palette::Green(), .box = kit::Fixed(26, 8.5f)})->gameObject();
  kit::Label(parts.pill, {.name = "Label", .text = kit::Text::Key("connect"), .colour = kit::Palette::OnColour(), .bold = true,
                          .place = {.offsetMinMm = {1, 0}, .offsetMaxMm = {-1, 0}}});
  parts.busy = kit::Picture(object, {.name = "Busy", .sprite = "spinner", .colour = kit::Palette::Green(), .box = kit::Fixed(8, 8)})->gameObject();
  parts.busy->AddComponent<Spinner>();
  parts.busy->SetActive(false);
  return parts;
}

// A robot on the Wi-Fi link: the network it is heard on with its signal, its name, what its
// link does, and the connect pill.
ConnectionButtonNetwork* WiFiRow(GameObject* parent, const std::string& shownName) {
  using namespace hublook;
  engine::Image* signal = nullptr;
  engine::Text *ssid = nullptr, *status = nullptr;
  RobotRow parts = BuildRobotRow(parent, "WiFiRow", [&](GameObject* object) {
    signal = kit::Picture(object, {.name = "Signal", .sprite = "wifi_3", .colour = kit::Palette::Navy(), .box = kit::Fixed(9, 9)});
    auto* words = kit::Group(object, "Words", {.spacingMm = 0, .padMm = 0, .align = engine::TextAnchor::MiddleLeft}, {.heightMm = RowMm - 2, .flexibleWidth = 1});
    kit::Label(words, {.name = "Name", .text = kit::Text::Plain(shownName), .style = kit::TextStyle::Body, .align = engine::TextAnchor::MiddleLeft,
                       .bold = true, .box = {.heightMm = 5.5f}});
    auto* where = kit::Group(words, "Network", {.axis = kit::Axis::Row, .spacingMm = 1, .padMm = 0, .align = engine::TextAnchor::MiddleLeft},
                             {.heightMm = 4});
    kit::Label(where, {.name = "Over", .text = kit::Text::Key("hub.wifi"), .style = kit::TextStyle::Caption, .colour = kit::Palette::InkSoft(),
                       .box = {.heightMm = 4}});
    ssid = kit::Label(where, {.name = "Ssid", .style = kit::TextStyle::Caption, .colour = kit::Palette::InkSoft(),
                              .align = engine::TextAnchor::MiddleLeft, .box = {.heightMm = 4, .flexibleWidth = 1}});
    status = kit::Label(object, {.name = "Status", .style = kit::TextStyle::Caption, .colour = kit::Palette::GreenInk(), .bold = true,
                                 .box = {.widthMm = 20, .heightMm = RowMm - 3}});
  });
  auto* object = parts.row.button->gameObject();
  auto* network = object->AddComponent<Network>();
  network->ssid = ssid->ref<engine::Text>();
  network->signal = signal->ref<engine::Image>();
  for (int i = 0; i < 4; ++i) network->levels.push_back(UiSprites::Get("wifi_" + std::to_string(i)));
  auto* button = object->AddComponent<ConnectionButtonNetwork>();
  button->button = parts.pill->ref();
  button->spinner = parts.busy->ref();
  button->status = status->ref<engine::Text>();
  kit::Bind(parts.row.button->onClick, button, &ConnectionButtonNetwork::Connect);
  return button;
}

// Under the Bluetooth list: the robots heard over Wi-Fi (nothing while there is none, so that a
// small screen keeps its room for the list).
void BuildWiFiSection(GameObject* card) {
  // No minimum width of its own: a row that hides its pill must not move the page's columns.
  auto* section = kit::Group(card, "WiFi", {.spacingMm = kit::Size::GapMm, .padMm = 0}, {.minWidthMm = 0});
  engine::Text* deaf = kit::Label(section, {.name = "WiFiDeaf", .style = kit::TextStyle::Caption, .colour = kit::Palette::RedInk(),
                                            .align = engine::TextAnchor::MiddleLeft, .wrap = true,
                                            .box = {.heightMm = kit::Type::CaptionMm * 2.8f, .flexibleWidth = 1}});
  deaf->gameObject()->SetActive(false);
  section->AddComponent<WiFiRobotList>(WiFiRobotList::View{.layout = section->transform().ref<engine::Transform>(),
                                                           .rowTemplate = WiFiRow,
                                                           .deafNote = deaf->ref<engine::Text>()});
}

}  // namespace

DeviceListParts BuildDeviceList(GameObject* page, HubView& view) {
  DeviceListParts parts;
  const float margin = hublook::MarginMm(page);
  auto* face = kit::Group(page, "Disconnected", {.axis = kit::Axis::Row, .spacingMm = margin, .padMm = margin});
  view.disconnectedScreen = face->ref();

  // Beside the list: what to do, in words and in a picture.
  auto* side = kit::Group(face, "Side", {.spacingMm = 1.5f, .align = engine::TextAnchor::UpperLeft}, {.widthMm = 0, .flexibleWidth = 0.8f});
  kit::Label(side, {.name = "Title", .text = kit::Text::Key("hub.find_robot"), .style = kit::TextStyle::Title, .align = engine::TextAnchor::MiddleLeft,
                    .box = {.heightMm = kit::Type::TitleMm * 1.3f}});
  parts.greeting = kit::Label(side, {.name = "FirstLaunchGreeting", .text = kit::Text::Key("hub.greeting"), .colour = kit::Palette::GreenInk(),
                                     .align = engine::TextAnchor::MiddleLeft, .wrap = true, .bold = true,
                                     .box = {.heightMm = kit::Type::BodyMm * 2.6f}})
                       ->gameObject();
  // A robot that was just renamed left the page for this list: it says so, until a robot connects.
  engine::Text* renamed = kit::Label(side, {.name = "RenamedNote", .colour = kit::Palette::GreenInk(), .align = engine::TextAnchor::MiddleLeft,
                                            .wrap = true, .bold = true, .box = {.heightMm = kit::Type::BodyMm * 3.9f}});
  renamed->gameObject()->SetActive(false);
  view.renamedNote = renamed->ref<engine::Text>();
  kit::Label(side, {.name = "Hint", .text = kit::Text::Key("hub.hint"), .colour = kit::Palette::InkSoft(), .align = engine::TextAnchor::UpperLeft,
                    .wrap = true, .box = {.heightMm = kit::Type::BodyMm * 2.6f}});
  kit::Picture(side, {.name = "Picture", .sprite = "robot_search", .box = {.heightMm = 8, .flexibleHeight = 1}});

  // The list, and below it the two ways on when the robot is not in it.
  auto* card = kit::Card(face, {.name = "Devices", .group = {.spacingMm = kit::Size::GapMm, .padMm = 1.5f}, .box = {.widthMm = 0, .flexibleWidth = 1.2f}});
  auto list = kit::List(card, {.name = "List"});
  BuildWiFiSection(card);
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
  engine::Text *name = nullptr, *rssi = nullptr;
  engine::Image* dot = nullptr;
  RobotRow parts = BuildRobotRow(parent, "Row", [&](GameObject* object) {
    kit::Picture(object, {.name = "Robot", .sprite = "robot", .box = kit::Fixed(9, 9)});
    name = kit::Label(object, {.name = "Name", .style = kit::TextStyle::Body, .align = engine::TextAnchor::MiddleLeft, .bold = true,
                               .box = {.heightMm = RowMm - 3, .flexibleWidth = 1}});
    // The signal as bars a child reads at a glance; the number in dBm stays for grown-ups, unshown.
    auto* signal = kit::Group(object, "Signal", {.spacingMm = 0.5f}, kit::Fixed(9, RowMm - 3));
    dot = kit::Picture(signal, {.name = "Bars", .sprite = "signal_0", .colour = kit::Tint::SignalWeak, .box = kit::Fixed(7, 7)});
    rssi = kit::Label(signal, {.name = "Rssi", .style = kit::TextStyle::Caption, .colour = kit::Palette::InkSoft(), .box = {.heightMm = 4}});
    rssi->gameObject()->SetActive(false);
  });
  auto* object = parts.row.button->gameObject();
  auto* button = object->AddComponent<ConnectionButton>(ConnectionButton::View{.name = name->ref<engine::Text>(),
                                                                               .button = parts.pill->ref(),
                                                                               .spinner = parts.busy->ref(),
                                                                               .circle = dot->ref<engine::Image>(),
                                                                               .rssi = rssi->ref<engine::Text>(),
                                                                               .tapArea = parts.row.button->ref<engine::Selectable>()});
  kit::Bind(parts.row.button->onClick, button, &ConnectionButton::Connect);
  return object;
}

}  // namespace hub
