/*
 * Shows a target object only while a first-generation robot is connected, and builds the dialog
 * that collects a home network's name and password. FirstGenerationOnly works out its answer
 * afresh from the shared link state on each event, keeping no copy of its own. The dialog starts
 * from the standard kit dialog, puts its own rows in place of the body text, and routes the
 * controls to a WiFiDialog component on the dialog's root.
 */
#include "app/HomeWiFi.h"

#include "app/RobotStatusDisplays.h"
#include "app/firmware/FirmwareWidgets.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Screen.h"

namespace hub {

// Without the version test, a negative Zuki_2() alone would show the target before the connected
// robot has reported any version.
bool FirstGenerationOnly::Applies() {
  return ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected && !ZukiInterface::firmwareVersion().empty() && !ZukiInterface::Zuki_2();
}

// Both events are needed, because either a new version or a lost connection can change the answer;
// their arguments are ignored since Refresh reads the current state.
void FirstGenerationOnly::Awake() {
  version_ = ZukiInterface::FirmwareVersionEvent.Subscribe([this](const std::string&) { Refresh(); });
  state_ = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([this](int) { Refresh(); });
}

// The handlers capture a raw this, so both subscriptions are let go before the component is gone.
void FirstGenerationOnly::OnDestroy() {
  version_ = {};
  state_ = {};
}

void FirstGenerationOnly::Refresh() {
  // The target may already be destroyed when an event arrives, hence the check.
  if (auto* t = target_.Get()) t->SetActive(Applies());
}

void BuildHomeWiFiDialog(engine::Button* open) {
  auto* canvas = kit::ScreenCanvas({.name = "HomeWiFiLayer", .sortingOrder = 20});
  auto* layer = kit::DialogLayer(canvas);
  auto dialog = kit::Dialog(layer, {.name = "HomeWiFiDialog",
                                    .title = kit::Text::Key("wifi.home.title"),
                                    .button = kit::Text::Key("wifi.home.send"),
                                    .secondary = kit::Text::Key("close"),
                                    .widthMm = 130});
  // The name and the password side by side, then the robot's Wi-Fi switch and what it reports.
  dialog.body->gameObject()->SetActive(false);
  auto* card = dialog.title->gameObject()->parent();
  auto* fields = kit::Group(card, "Fields", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandMain = true},
                            {.heightMm = kit::Size::TapMm});
  auto* ssid = firmware::FirmwareField(fields, "Ssid", "wifi.home.ssid", false);
  auto* password = firmware::FirmwareField(fields, "Password", "wifi.home.password", true);
  auto* status = kit::Group(card, "Status", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .align = engine::TextAnchor::MiddleLeft},
                            {.heightMm = kit::Size::TapMm});
  kit::Label(status, {.name = "WiFiLabel", .text = kit::Text::Key("wifi.home.switch"), .align = engine::TextAnchor::MiddleRight,
                      .box = {.heightMm = kit::Size::TapMm}});
  auto toggle = kit::Toggle(status, {.name = "WiFiSwitch"});
  auto ask = kit::Button(status, {.name = "Ask", .text = kit::Text::Key("wifi.home.ask"), .icon = "module_update", .iconMm = 5});
  auto* state = kit::Label(status, {.name = "WiFiStatus", .style = kit::TextStyle::Body, .colour = kit::Palette::GreenInk(), .bold = true,
                                    .box = {.widthMm = 24, .heightMm = kit::Size::TapMm}});
  auto* detail = kit::Label(status, {.name = "DetailedStatus", .style = kit::TextStyle::Caption, .colour = kit::Palette::InkSoft(),
                                     .align = engine::TextAnchor::MiddleLeft, .box = {.heightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  // Before the buttons, after the title.
  const int buttons = dialog.button->gameObject()->parent()->transform().GetSiblingIndex();
  // New groups are added at the end of the card, so they are moved up. If the button row sits at
  // 2, the fields take 2 and push it to 3, then the status row takes 3 and pushes it to 4.
  fields->transform().SetSiblingIndex(buttons);
  status->transform().SetSiblingIndex(buttons + 1);

  auto* wifi = dialog.root->AddComponent<WiFiDialog>(WiFiDialog::View{.ssidField = ssid->ref<engine::InputField>(),
                                                                      .passwordField = password->ref<engine::InputField>(),
                                                                      .detailedStatus = detail->ref<engine::Text>(),
                                                                      .wifiStatus = state->ref<engine::Text>()});
  kit::Bind(toggle.toggle->onValueChanged, wifi, &WiFiDialog::ToggleWiFi);
  kit::Bind(ask.button->onClick, wifi, &WiFiDialog::RequestStatus);
  kit::Bind(dialog.button->onClick, wifi, &WiFiDialog::SendInfo);
  // Only the secondary button is bound to hide the dialog here; sending has no such binding.
  kit::BindHide(dialog.secondary->onClick, dialog.root);
  dialog.root->SetActive(false);
  // With a null button the dialog is still built, but stays hidden until something else shows it.
  if (open) kit::BindShow(open->onClick, dialog.root);
}

}  // namespace hub
