// The older update dialog's template: one card over a dimmed backdrop holding its three panels
// (credentials, power check, messages), one shown at a time.
#include "app/firmware/FirmwareUpdateDialog.h"

#include "engine/ui/ImageMesh.h"
#include "app/firmware/FirmwareWidgets.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Screen.h"

namespace firmware {

namespace {

using engine::GameObject;
using Dialog = FirmwareUpdateDialog;

// Each panel starts inactive, so a freshly built card shows none of the three; whoever opens the
// dialog must activate the one it wants.
GameObject* PanelColumn(GameObject* stack, const std::string& name) {
  auto* panel = kit::Group(stack, name, {.spacingMm = kit::Size::GapMm});
  panel->SetActive(false);
  return panel;
}
// The row's height is given as its minimum too, so a tight card takes the space from the message
// above, which has the flexible height, and not from the tap targets.
GameObject* Row(GameObject* panel) {
  return kit::Group(panel, "Buttons", {.axis = kit::Axis::Row, .expandMain = true}, {.heightMm = kit::Size::MainTapMm, .minHeightMm = kit::Size::MainTapMm});
}
// Buttons of one row share its spare width equally through the flexible width of 1, so Cancel and
// Ok come out alike. The raw pointer is returned because the caller needs the button twice: for
// the view's ref and, later, for binding its click.
engine::Button* Add(GameObject* row, const char* name, const char* key, kit::Role role = kit::Role::Main) {
  return kit::Button(row, {.name = name, .text = kit::Text::Key(key), .role = role,
                           .box = {.minWidthMm = 24, .minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 1}}).button;
}
// Hands back the game object and not the picture, since the view holds these icons only to switch
// them on and off.
GameObject* Icon(GameObject* row, const char* name, const char* sprite, engine::Color colour) {
  return kit::Picture(row, {.name = name, .sprite = sprite, .colour = colour, .box = kit::Fixed(8, 8)})->gameObject();
}

}  // namespace

// Works in three steps whose order matters: build the widgets while filling the view, hand the
// view to the new component, then bind the clicks, which need the component to exist.
FirmwareUpdateDialog* BuildFirmwareUpdateDialog() {
  Dialog::View v;
  auto* holder = kit::ScreenCanvas({.name = "OldFirmwareUpdateCanvas", .sortingOrder = 15});
  auto* layer = kit::DialogLayer(holder);
  // The anchors are fractions of the layer: the card spans 0.88 - 0.12 = 76% of its width and 0.92
  // - 0.08 = 84% of its height.
  auto* root = kit::Node(layer, "OldFirmwareUpdate", {}, {.anchorMin = {0.12f, 0.08f}, .anchorMax = {0.88f, 0.92f}});
  v.dialog = root->ref();
  auto* stack = kit::Card(root, {.name = "Card", .group = {.padMm = kit::Size::PadMm}});

  auto* wifi = PanelColumn(stack, "WiFi");
  auto* fields = kit::Group(wifi, "Fields", {.axis = kit::Axis::Row, .expandMain = true}, {.heightMm = kit::Size::TapMm});
  v.wifiSSID = FirmwareField(fields, "SSID", "firmware.network", false)->ref<engine::InputField>();
  v.wifiPassword = FirmwareField(fields, "Password", "firmware.password", true)->ref<engine::InputField>();
  v.wifiMessage = kit::Label(wifi, {.name = "Message", .wrap = true, .box = {.heightMm = 10, .flexibleHeight = 1}})->ref<engine::Text>();
  auto* wifiRow = Row(wifi);
  // The spinner has a fixed size and shares the row with Connect, whose flexible width takes up
  // what is left.
  v.wifiSpinner = Icon(wifiRow, "Spinner", "spinner", kit::Palette::Navy())->ref();
  auto* connect = Add(wifiRow, "Connect", "firmware.connect");
  v.wifiConnect = connect->ref<engine::Button>();
  v.wifiDialog = wifi->ref();

  auto* power = PanelColumn(stack, "Power");
  kit::Label(power, {.name = "Message", .text = kit::Text::Key("firmware.power"), .wrap = true, .box = {.heightMm = 12, .flexibleHeight = 1}});
  auto* powerOk = Add(Row(power), "Start", "firmware.update");
  v.powerOk = powerOk->ref<engine::Button>();
  v.powerDialog = power->ref();

  auto* update = PanelColumn(stack, "Update");
  auto* icons = kit::Group(update, "Icons", {.axis = kit::Axis::Row}, {.heightMm = 8});
  v.updateCloud = Icon(icons, "Cloud", "connect", kit::Palette::Navy())->ref();
  v.updateDownload = Icon(icons, "Download", "arrow_down", kit::Palette::Navy())->ref();
  v.updateFail = Icon(icons, "Fail", "cross", engine::Color{1, 1, 1, 1})->ref();  // its own red and white
  v.updateSuccess = Icon(icons, "Success", "check", kit::Palette::Green())->ref();
  v.updateIndicator = Icon(icons, "Busy", "spinner", kit::Palette::Navy())->ref();
  v.updateMessage = kit::Label(update, {.name = "Message", .wrap = true, .box = {.heightMm = 12, .flexibleHeight = 1}})->ref<engine::Text>();
  // Track and Fill are siblings in one node, the track created first so that the fill is drawn
  // over it.
  auto bar = kit::Node(update, "Progress", {.heightMm = 3});
  kit::Panel(bar, {.name = "Track", .colour = kit::Palette::Field(), .sprite = ""});
  auto* fill = kit::Panel(bar, {.name = "Fill", .colour = kit::Palette::Green(), .sprite = ""});
  // As a filled image the bar keeps its full size and shows only a fraction of it from 0 to 1: an
  // amount of 0.25 paints a quarter of the width. It starts empty.
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  v.updateProgress = bar->ref();
  v.updateFill = fill->ref<engine::Image>();
  auto* updateRow = Row(update);
  auto* cancel = Add(updateRow, "Cancel", "firmware.old.cancel", kit::Role::Secondary);
  auto* ok = Add(updateRow, "Ok", "firmware.old.ok");
  v.updateCancel = cancel->ref<engine::Button>();
  v.updateOk = ok->ref<engine::Button>();
  v.updateDialog = update->ref();

  root->SetActive(false);
  // The component sits on the holder, outside the root just hidden, so hiding the dialog does not
  // deactivate the object that carries its code. The view is moved from here, which is why the
  // bindings below use the local button pointers.
  auto* dialog = holder->AddComponent<Dialog>(std::move(v));
  kit::Bind(connect->onClick, dialog, &Dialog::WiFiConnect);
  kit::Bind(powerOk->onClick, dialog, &Dialog::StartFirmwareUpdate);
  kit::Bind(cancel->onClick, dialog, &Dialog::Cancel);
  kit::Bind(ok->onClick, dialog, &Dialog::UpdateOk);
  return dialog;
}

}  // namespace firmware
