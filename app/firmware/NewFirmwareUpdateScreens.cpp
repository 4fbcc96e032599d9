// The firmware-update dialog's template: a card over a dimmed backdrop with a title and a close
// control, and one column per screen stacked in the card's body (one shown at a time).
#include "app/firmware/NewFirmwareUpdate.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ImageMesh.h"
#include "app/firmware/FirmwareWidgets.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Screen.h"

namespace firmware {

namespace {

using engine::GameObject;
using Dialog = NewFirmwareUpdate;

struct StepDef {
  std::string name;
  std::string body;            // key of the screen's explanation
  std::string picture{};       // sprite above it
  engine::Color pictureColour{1, 1, 1, 1};  // the sprite in its own colours
};
struct Step {
  GameObject* root = nullptr;
  engine::Text* body = nullptr;
  GameObject* buttons = nullptr;  // the row at the screen's foot
  engine::Image* level = nullptr;  // the charge of a battery picture
};

Step BuildStep(GameObject* stack, const StepDef& def) {
  Step step;
  step.root = kit::Group(stack, def.name, {.spacingMm = kit::Size::GapMm});
  if (def.picture == "battery_shell") {
    // The battery keeps its proportions inside its cell, so the charge lies on the shell's body.
    GameObject* cell = kit::Node(step.root, "Picture", {.heightMm = 14, .minHeightMm = 7, .flexibleHeight = 1});
    engine::Image* shell = kit::Picture(cell, {.name = "Battery", .sprite = def.picture, .colour = def.pictureColour, .preserveAspect = false});
    auto* fitter = shell->gameObject()->AddComponent<engine::AspectRatioFitter>();
    const auto sprite = shell->sprite();
    fitter->SetAspectRatio(sprite && sprite->rect.height > 0 ? sprite->rect.width / sprite->rect.height : 2);
    fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
    step.level = kit::Picture(shell->gameObject(), {.name = "Level", .sprite = "battery_level", .preserveAspect = false,
                                                    .place = {.anchorMin = {0.08f, 0.16f}, .anchorMax = {0.84f, 0.84f}}});
    step.level->SetType(engine::ImageType::Filled);
    step.level->SetFillMethod(engine::FillMethod::Horizontal);
    step.level->SetFillAmount(0);
  } else if (!def.picture.empty()) {
    kit::Picture(step.root, {.name = "Picture", .sprite = def.picture, .colour = def.pictureColour,
                             .box = {.heightMm = 14, .minHeightMm = 7, .flexibleHeight = 1}});
  }
  // Under a picture the words stand right below it and the picture takes the room left: both
  // sharing it split the screen, the picture high and the words low by the buttons.
  const bool underPicture = !def.picture.empty();
  step.body = kit::Label(step.root, {.name = "Body", .text = kit::Text::Key(def.body), .wrap = true,
                                     .box = {.heightMm = 12, .minHeightMm = 8, .flexibleHeight = underPicture ? -1.f : 1.f}});
  step.buttons = kit::Group(step.root, "Buttons", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true},
                            {.heightMm = kit::Size::MainTapMm, .minHeightMm = kit::Size::MainTapMm});
  step.root->SetActive(false);
  return step;
}

// Controls are bound once the component exists, after the whole view is built.
using Binds = std::vector<std::pair<engine::Button*, void (Dialog::*)()>>;

engine::Button* AddButton(GameObject* row, Binds& dialog, void (Dialog::*method)(), const std::string& key, kit::Role role,
                          const std::string& name) {
  auto b = kit::Button(row, {.name = name, .text = kit::Text::Key(key), .role = role,
                             .box = {.minWidthMm = 20, .minHeightMm = role == kit::Role::Main ? kit::Size::MainTapMm : kit::Size::TapMm,
                                     .flexibleWidth = 1}});
  dialog.emplace_back(b.button, method);
  return b.button;
}

}  // namespace

NewFirmwareUpdate* BuildNewFirmwareUpdate() {
  Dialog::View v;
  // Below the start-up notices (a greeting or the privacy note goes first), above the banners.
  auto* holder = kit::ScreenCanvas({.name = "FirmwareUpdateCanvas", .sortingOrder = 15});
  auto* layer = kit::DialogLayer(holder);
  auto* root = kit::Node(layer, "FirmwareUpdate", {}, {.anchorMin = {0.1f, 0.05f}, .anchorMax = {0.9f, 0.95f}});
  v.canvas = root->ref();
  auto* card = kit::Card(root, {.name = "Card", .group = {.spacingMm = kit::Size::GapMm, .padMm = kit::Size::PadMm}});
  auto* header = kit::Group(card, "Header", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm},
                            {.heightMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm});
  // A blank as wide as the close control on the other side keeps the title on the card's middle,
  // where every dialog has its title.
  kit::Node(header, "Balance", kit::Fixed(kit::Size::TapMm, kit::Size::TapMm));
  kit::Label(header, {.name = "Title", .text = kit::Text::Key("firmware.title"), .style = kit::TextStyle::Title,
                      .align = engine::TextAnchor::MiddleCenter, .box = {.flexibleWidth = 1}});
  auto close = kit::Button(header, {.name = "Close", .icon = "close_dark", .role = kit::Role::Quiet, .tintIcon = false,
                                    .box = kit::Fixed(kit::Size::TapMm, kit::Size::TapMm)});
  auto* stack = kit::Node(card, "Screens", kit::Grow());

  Binds dialog;
  dialog.emplace_back(close.button, &Dialog::HideDialog);

  // First screen.
  auto first = BuildStep(stack, {.name = "First", .body = "firmware.first", .picture = "robot"});
  v.updateScreen[Dialog::First] = first.root->ref();
  v.usbUpdateButton = AddButton(first.buttons, dialog, &Dialog::GoToUsb, "firmware.usb_update", kit::Role::Secondary, "UsbUpdate")->ref<engine::Button>();
  auto* wifiUpdate = AddButton(first.buttons, dialog, &Dialog::GoToWiFiPowerSource, "firmware.update", kit::Role::Main, "WiFiUpdate");
  v.wifiUpdateButton = wifiUpdate->ref<engine::Button>();
  if (auto* label = wifiUpdate->gameObject()->GetComponentInChildren<engine::Text>(true)) v.wifiUpdateLabel = label->ref<engine::Text>();

  // Installing: the ring, the dot that turns with it, the status line.
  auto installing = BuildStep(stack, {.name = "Installing", .body = "firmware.installing"});
  v.updateScreen[Dialog::Installing] = installing.root->ref();
  auto* ringBox = kit::Node(installing.root, "RingBox", {.heightMm = 24, .minHeightMm = 16, .flexibleHeight = 2});
  ringBox->SetSiblingIndex(0);
  auto* ring = kit::Node(ringBox, "Ring", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-8, -8}, .offsetMaxMm = {8, 8}});
  kit::Picture(ring, {.name = "Track", .sprite = "circle", .colour = kit::Palette::Field()});
  auto* fill = kit::Picture(ring, {.name = "Fill", .sprite = "circle", .colour = kit::Palette::Green()});
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Radial360);
  fill->SetFillOrigin(2);  // from the top, clockwise
  fill->SetFillAmount(0);
  v.wifiProgress = fill->ref<engine::Image>();
  kit::Picture(ring, {.name = "Hole", .sprite = "circle", .colour = kit::Palette::Card(),
                      .place = {.offsetMinMm = {3, 3}, .offsetMaxMm = {-3, -3}}});
  auto* turn = kit::Node(ring, "Turn");
  v.wifiDot = turn->transform().ref<engine::Transform>();
  kit::Picture(turn, {.name = "Dot", .sprite = "dot", .colour = kit::Palette::Navy(),
                      .place = {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .offsetMinMm = {-1.5f, -3}, .offsetMaxMm = {1.5f, 0}}});
  v.wifiProgressMessage = installing.body->ref<engine::Text>();
  installing.buttons->SetActive(false);

  auto success = BuildStep(stack, {.name = "Success", .body = "firmware.success", .picture = "check", .pictureColour = kit::Palette::Green()});
  v.updateScreen[Dialog::Success] = success.root->ref();
  AddButton(success.buttons, dialog, &Dialog::HideDialog, "firmware.done", kit::Role::Main, "Done");

  // The cross in its own red and white: tinted red its lines sank into the disc.
  auto failure = BuildStep(stack, {.name = "Failure", .body = "firmware.failure", .picture = "cross"});
  v.updateScreen[Dialog::Failure] = failure.root->ref();
  AddButton(failure.buttons, dialog, &Dialog::HideDialog, "firmware.close", kit::Role::Secondary, "Close");
  AddButton(failure.buttons, dialog, &Dialog::TryAgain, "firmware.try_again", kit::Role::Main, "TryAgain");

  // Generation 1 over home Wi-Fi: credentials.
  auto credentials = BuildStep(stack, {.name = "Credentials", .body = "firmware.wifi_connect_hint"});
  v.wifiScreen[Dialog::Credentials] = credentials.root->ref();
  v.wifiMessage = credentials.body->ref<engine::Text>();
  // Side by side, so that the screen fits a phone held sideways.
  auto* fields = kit::Group(credentials.root, "Fields", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true},
                            {.heightMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm});
  fields->SetSiblingIndex(0);
  v.wifiSSID = FirmwareField(fields, "SSID", "firmware.network", false)->ref<engine::InputField>();
  v.wifiPassword = FirmwareField(fields, "Password", "firmware.password", true)->ref<engine::InputField>();
  AddButton(credentials.buttons, dialog, &Dialog::BackFromWiFiScreen, "firmware.back", kit::Role::Secondary, "Back");
  auto* spinner = kit::Picture(credentials.buttons, {.name = "Spinner", .sprite = "spinner", .colour = kit::Palette::Navy(), .box = kit::Fixed(kit::Size::IconMm, kit::Size::IconMm)});
  v.wifiSpinner = spinner->gameObject()->ref();
  v.wifiConnect = AddButton(credentials.buttons, dialog, &Dialog::WiFiConnect, "firmware.connect", kit::Role::Main, "Connect")->ref<engine::Button>();

  auto powerOld = BuildStep(stack, {.name = "PowerOld", .body = "firmware.power", .picture = "battery_shell", .pictureColour = kit::Palette::Navy()});
  v.wifiScreen[Dialog::PowerOld] = powerOld.root->ref();
  v.batteryLevels.push_back(powerOld.level->ref<engine::Image>());
  AddButton(powerOld.buttons, dialog, &Dialog::BackFromWiFiScreen, "firmware.back", kit::Role::Secondary, "Back");
  v.wifiPowerSourceButton = AddButton(powerOld.buttons, dialog, &Dialog::NextToWiFiScreen, "firmware.next", kit::Role::Main, "Next")->ref<engine::Button>();

  auto download = BuildStep(stack, {.name = "Download", .body = "firmware.status.connecting", .picture = "connect", .pictureColour = kit::Palette::Navy()});
  v.wifiScreen[Dialog::Downloading] = download.root->ref();
  v.wifiDownloadMessage = download.body->ref<engine::Text>();
  auto slider = kit::Slider(download.buttons, {.name = "Progress", .handleMm = 0, .box = {.minWidthMm = 40, .minHeightMm = 4, .flexibleWidth = 1}});
  slider.slider->SetInteractable(false);
  v.wifiDownloadSlider = slider.slider->ref<engine::Slider>();

  // Generations 2 and 3: join the robot's own network.
  auto join = BuildStep(stack, {.name = "Join", .body = "firmware.join"});
  v.wifiScreen[Dialog::JoinRobot] = join.root->ref();
  // The network's name stands on the line under the words that ask for it: the explanation sits at
  // the foot of its half and the name at the head of its own, instead of the name at the buttons.
  join.body->SetAlignment(engine::TextAnchor::LowerCenter);
  auto* name = kit::Label(join.root, {.name = "Network", .style = kit::TextStyle::Title, .align = engine::TextAnchor::UpperCenter,
                                      .box = {.heightMm = 8, .minHeightMm = 6, .flexibleHeight = 1}});
  name->gameObject()->SetSiblingIndex(1);
  v.wifiName = name->ref<engine::Text>();
  AddButton(join.buttons, dialog, &Dialog::BackFromWiFi4Screen, "firmware.back", kit::Role::Secondary, "Back");
  auto* joined = AddButton(join.buttons, dialog, &Dialog::ConfirmJoined, "firmware.joined", kit::Role::Secondary, "Joined");
  joined->gameObject()->SetActive(false);
  v.joinedButton = joined->ref<engine::Button>();
  AddButton(join.buttons, dialog, &Dialog::OpenWiFiSettings, "firmware.open_settings", kit::Role::Main, "OpenSettings");

  auto powerNew = BuildStep(stack, {.name = "PowerNew", .body = "firmware.power", .picture = "battery_shell", .pictureColour = kit::Palette::Navy()});
  v.wifiScreen[Dialog::PowerNew] = powerNew.root->ref();
  v.batteryLevels.push_back(powerNew.level->ref<engine::Image>());
  AddButton(powerNew.buttons, dialog, &Dialog::BackFromWiFiScreen, "firmware.back", kit::Role::Secondary, "Back");
  v.wifiPowerSourceButton2 = AddButton(powerNew.buttons, dialog, &Dialog::NextToWiFiScreen, "firmware.next", kit::Role::Main, "Next")->ref<engine::Button>();

  // Generation 1 over USB.
  auto usbPower = BuildStep(stack, {.name = "UsbPower", .body = "firmware.power", .picture = "battery_shell", .pictureColour = kit::Palette::Navy()});
  v.usbScreen.push_back(usbPower.root->ref());
  v.batteryLevels.push_back(usbPower.level->ref<engine::Image>());
  AddButton(usbPower.buttons, dialog, &Dialog::BackFromWiFiScreen, "firmware.back", kit::Role::Secondary, "Back");
  v.usbPowerSourceButton = AddButton(usbPower.buttons, dialog, &Dialog::Mount, "firmware.next", kit::Role::Main, "Next")->ref<engine::Button>();
  auto usbCopy = BuildStep(stack, {.name = "UsbCopy", .body = "firmware.usb_page0", .picture = "modules"});
  v.usbScreen.push_back(usbCopy.root->ref());
  v.usbPageText = usbCopy.body->ref<engine::Text>();
  v.usbNextPageButton = AddButton(usbCopy.buttons, dialog, &Dialog::UsbNextPage, "firmware.next", kit::Role::Secondary, "NextPage")->ref<engine::Button>();
  v.usbStartUpdateButton = AddButton(usbCopy.buttons, dialog, &Dialog::Unmount, "firmware.install", kit::Role::Main, "Install")->ref<engine::Button>();

  root->SetActive(false);  // closed until the hub opens it
  // The component lives beside the dialog's tree, awake with the screen, so it follows the robot
  // while the dialog is closed.
  auto* component = holder->AddComponent<Dialog>(std::move(v));
  for (auto& [button, method] : dialog) kit::Bind(button->onClick, component, method);
  return component;
}

}  // namespace firmware
