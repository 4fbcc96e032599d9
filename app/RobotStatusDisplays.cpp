/*
 * Carries reports from the robot's link into whatever widgets a screen has placed, and sends a few
 * user actions back. The components subscribe in Awake or Start to events of ZukiPlugin (the link)
 * and ZukiInterface (the robot's reports), and drop the subscriptions in OnDestroy because the
 * handlers capture this. Several also apply the last known value at start-up, so they need not
 * wait for the next event. Widgets are held as references that may be empty, so the code looks
 * them up at each use and passes over missing ones.
 */
#include "app/RobotStatusDisplays.h"

#include <cmath>
#include <stdexcept>

#include "app/DottedVersion.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Text.h"
#include "ui/kit/Theme.h"
#include "ui/localization/Vocabulary.h"
#include "ui/notifications/Notification.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}
// Switches the whole object that carries the component, so its children appear and vanish with it.
template <class T>
void SetShownOf(const engine::Ref<T>& component, bool shown) {
  if (auto* c = component.Get()) c->gameObject()->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) { kit::SetText(text.Get(), kit::Text::Plain(value)); }
void SetText(const engine::Ref<engine::Text>& text, const kit::Text& value) { kit::SetText(text.Get(), value); }
std::string Words(const char* key) { return Zukiworks::Localization::Vocabulary::Instance().Item(key); }
// Writes without raising the field's change event, so a text set by code is not taken for the
// user's typing.
void SetText(const engine::Ref<engine::InputField>& field, const std::string& value) {
  if (auto* f = field.Get()) f->SetTextWithoutNotify(value);
}
bool Connected() { return ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected; }
// Modes 2 and 3 both count as power for the overlay, while the charging marks in
// RobotStatus::UpdateBattery appear for mode 2 alone.
bool OnPower(std::uint8_t mode) { return mode == 2 || mode == 3; }

}  // namespace

// ---- RobotStatus -------------------------------------------------------------------------------

bool RobotStatus::CheckBit(const std::vector<std::uint8_t>& config, int byte_, int bit_) {
  // A configuration shorter than expected reads as bit not set, so modules it does not cover count
  // as absent. bit_ counts from the lowest bit and must be 0 to 7; the caller guarantees it with %
  // 8.
  if (byte_ < 0 || static_cast<std::size_t>(byte_) >= config.size()) return false;
  return (config[static_cast<std::size_t>(byte_)] >> bit_) & 1;
}

// The fallback sprites must be taken before ConnectionStateChanged runs: without a robot it puts
// the connect picture on the button, which would then be remembered as the disconnect picture.
void RobotStatus::Awake() {
  if (auto* b = view_.batteryCapacity.Get(); b && !view_.batteryHigh) view_.batteryHigh = b->sprite();
  if (auto* d = view_.disconnect.Get(); d && !view_.disconnectSprite) view_.disconnectSprite = d->sprite();
  SetText(view_.name, ZukiPlugin::LastName());
  ConnectionStateChanged(ZukiPlugin::ConnectionState());
  state_ = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([this](int s) { ConnectionStateChanged(s); });
  battery_ = ZukiInterface::BatteryEvent.Subscribe([this](std::uint8_t c, std::uint8_t m) { UpdateBattery(c, m); });
  configuration_ = ZukiInterface::ZukiConfigurationEvent.Subscribe(
      [this](const std::vector<std::uint8_t>& config) { ZukiConfigurationChanged(config); });
  // Without a robot there is nobody to ask; the connection's handshake asks for both anyway.
  if (ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected) {
    ZukiInterface::RequestZukiConfiguration();
    ZukiInterface::RequestBattery();
  }
}

void RobotStatus::OnDestroy() {
  state_ = {};
  battery_ = {};
  configuration_ = {};
}

void RobotStatus::ConnectionStateChanged(int state) {
  const bool connected = state == ZukiPlugin::StateConnected;
  // The limit changes before the text, so that the "no robot" words are not written under the
  // limit meant for robot names.
  if (auto* n = view_.name.Get()) n->characterLimit = connected ? static_cast<int>(NameLimit) : 0;
  SetText(view_.name, connected ? ZukiPlugin::LastName() : Words("status.no_robot"));
  if (auto* a = view_.avatar.Get()) a->SetColor(connected ? kit::Tint::AvatarConnected : kit::Tint::AvatarAlone);
  SetShown(view_.modules, connected);
  SetShown(view_.battery, connected);
  SetShown(view_.edit, connected);
  if (auto* d = view_.disconnect.Get()) d->SetSprite(connected ? view_.disconnectSprite : view_.connectSprite);
  SetText(view_.disconnectLabel, kit::Text::Key(connected ? "disconnect" : "connect"));
}

// Capacity is a percentage: 20 takes the low sprite and 21 already the high one; 50 fills half of
// the picture.
void RobotStatus::UpdateBattery(std::uint8_t capacity, std::uint8_t mode) {
  SetShownOf(view_.charging, mode == 2);
  SetShownOf(view_.reflection, mode == 2);
  if (auto* b = view_.batteryCapacity.Get()) {
    b->SetSprite(capacity < LowBatteryBelow ? view_.batteryLow : view_.batteryHigh);
    b->SetFillAmount(static_cast<float>(capacity) / 100.f);
  }
  SetText(view_.batteryLevel, std::to_string(capacity) + "%");
}

void RobotStatus::ZukiConfigurationChanged(const std::vector<std::uint8_t>& config) {
  // The first-generation layout: bit i of the first three bytes belongs to icon i.
  for (std::size_t i = 0; i < view_.moduleIcons.size() && i < 24; ++i) {
    // Byte 1 bit 7 is not a module; the icons after it continue in byte 2.
    const int bit = i < 15 ? static_cast<int>(i) : static_cast<int>(i) + 1;
    SetShown(view_.moduleIcons[i], CheckBit(config, bit / 8, bit % 8));
  }
}

// The flag flips before the slide ends, so Toggle in mid-slide reverses it, and asking for the
// state already set does not restart it. The slide starts from the present position: with a panel
// 300 wide, closing at x = 120 runs from 120 to 0, not from 300.
void RobotStatus::Show(bool shown) {
  if (visible == shown) return;
  visible = shown;
  SetShown(view_.tapToHide, shown);
  auto* rect = gameObject()->rectTransform<engine::RectTransform>();
  if (!rect) return;
  const float from = rect->anchoredPosition().x;
  const float to = shown ? rect->rect().width : 0.f;
  engine::Tweens::Value({.duration = 0.5,
                         .ease = engine::Ease::QuadInOut,
                         .key = engine::TweenKey(this),
                         .onUpdate =
                             [r = rect->ref<engine::RectTransform>()](float x) {
                               // The panel may be destroyed during the half second, hence the
                               // reference instead of a pointer. Only x is animated; y is read
                               // afresh on each step.
                               if (auto* rect = r.Get()) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                             }},
                        from, to);
}

void RobotStatus::Disconnect() {
  ZukiPlugin::DisconnectDevice(false);
  engine::Scene::LoadScreen("connection");
}

void RobotStatus::StartRename() {
  auto* field = view_.name.Get();
  if (!field) return;
  // Kept for Rename, which falls back to it for an emptied field and compares against it to see
  // whether anything changed.
  oldName = field->text();
  field->readOnly = false;
  field->ActivateInputField();
}

void RobotStatus::EndRename() { StartRoutine(Rename()); }

// Runs over two frames after editing ends: the field is locked in the first and its text read in
// the second. The field is looked up again after each wait, since the screen may have gone
// meanwhile. An empty text brings the old name back, and an unchanged name ends here without
// touching the link.
engine::Routine RobotStatus::Rename() {
  co_await engine::NextFrame();
  if (auto* field = view_.name.Get()) field->readOnly = true;
  co_await engine::NextFrame();
  auto* field = view_.name.Get();
  if (!field) co_return;
  std::string text = field->text();
  if (text.empty()) text = oldName;
  field->SetTextWithoutNotify(text);
  if (text == oldName) co_return;
  // The order matters: the name has to go out while the link still exists, and the stored last
  // name is updated before Disconnect leaves this screen.
  ZukiInterface::SetZukiName(text);
  ZukiPlugin::SetLastName(text);
  Disconnect();
}

// ---- ChargingScreen ----------------------------------------------------------------------------

void ChargingScreen::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const { kit::Need(out, "ChargingScreen.canvas", view_.canvas); }

// Both conditions are needed: a lost link must end the overlay even if the last battery report
// said the robot was on power.
bool ChargingScreen::Due() { return OnPower(ZukiInterface::batteryMode()) && Connected(); }

void ChargingScreen::Start() {
  kit::CheckRequired(*this);
  hide.clear();
  // Collected once, so an overlay canvas created later is not hidden by Check. The overlay's own
  // canvas is left out, or Check would switch it off right after showing it.
  for (auto* c : engine::Scene::FindObjectsOfType<engine::Canvas>())
    if (c->renderMode == engine::RenderMode::ScreenSpaceOverlay && c != view_.canvas.Get()) hide.push_back(c->ref<engine::Canvas>());
  battery_ = ZukiInterface::BatteryEvent.Subscribe([this](std::uint8_t, std::uint8_t) { Check(); });
  // Only the loss of the link is handled here; after a connection the next battery report triggers
  // the check.
  state_ = ZukiPlugin::ConnectionStateChangedEvent.Subscribe([this](int s) {
    if (s == ZukiPlugin::StateDisconnected) Check();
  });
  if (auto* b = view_.batteryLevel.Get()) b->SetColor(kit::Palette::Green());
  started_ = true;
  Check();
}

// Until Start has filled the hide list and checked the handles there is nothing to apply; Start
// makes the first check itself.
void ChargingScreen::OnEnable() {
  if (started_) Check();
}
// Check now finds its own object inactive and gives the other canvases back, so they do not stay
// hidden with nobody left to restore them.
void ChargingScreen::OnDisable() {
  if (started_) Check();
}

void ChargingScreen::OnDestroy() {
  battery_ = {};
  state_ = {};
}

void ChargingScreen::Check() {
  const bool due = Due();
  if (auto* c = kit::Ref(view_.canvas, "ChargingScreen.canvas")) c->gameObject()->SetActive(due);
  const bool selfActive = gameObject()->activeInHierarchy() && !IsDestroying();
  // The others are hidden only when the overlay is due and this object is active and not being
  // destroyed; in the remaining cases they are switched on.
  for (auto& other : hide)
    if (auto* c = other.Get()) c->gameObject()->SetActive(!due || !selfActive);
  if (due) {
    SetShown(view_.oldHelpButton, !ZukiInterface::Zuki_2());
    SetShown(view_.newHelpButton, ZukiInterface::Zuki_2());
  }
}

void ChargingScreen::Update() {
  // Hidden, its battery has nothing to step through: a window at rest is not woken every second.
  const engine::Canvas* shown = view_.canvas.Get();
  if (!shown || !shown->gameObject()->activeInHierarchy()) return;
  SetText(view_.name, ZukiPlugin::LastName());
  // Fills in fifths, one step a second, over five seconds: at 7.3 s the remainder is 2.3, rounded
  // up to 3, so the fill is 0.6. The next frame is asked for at 8 s.
  if (auto* b = view_.batteryLevel.Get())
    b->SetFillAmount(static_cast<float>(std::ceil(std::fmod(engine::Time::FrameTime(), 5.0))) / 5.f);
  engine::FrameDemand::ByFrameTime(std::floor(engine::Time::FrameTime()) + 1);  // its next step
}

void ChargingScreen::Disconnect() {
  ZukiPlugin::DisconnectDevice(false);
  engine::Scene::LoadScreen("vu_doziv");
}

// ---- SystemAlerts ------------------------------------------------------------------------------

void SystemAlerts::Awake() { alert_ = ZukiInterface::BatteryAlertEvent.Subscribe([this] { OnBatteryAlert(); }); }
void SystemAlerts::OnDestroy() { alert_ = {}; }

void SystemAlerts::OnBatteryAlert() {
  if (auto* banners = NotificationManager::Instance()) banners->Notify(kit::Text::Key("banner.low_battery"), 99999, true, {batteryIcon}, {});
}

void SystemAlerts::OnFirmwareUpdate(std::uint8_t status) {
  if (status != 1) return;
  if (auto* banners = NotificationManager::Instance()) banners->Notify(kit::Text::Key("banner.firmware"), 2, false, {updateIcon}, {});
}

// ---- WiFiDialog --------------------------------------------------------------------------------

std::string WiFiDialog::StatusText(std::uint8_t status) {
  // The status byte is the index: 3 gives "wifi.connected". A value of 5 or more has no words and
  // is shown as its number.
  static const char* const kKeys[] = {"wifi.unknown", "wifi.disconnected", "wifi.connecting", "wifi.connected", "wifi.error"};
  return status < std::size(kKeys) ? Words(kKeys[status]) : std::to_string(status);
}

void WiFiDialog::Start() {
  const std::string ssid = ZukiPlugin::GetWiFiSSID();
  // With no network name known, whatever the field already holds is kept.
  if (!ssid.empty()) SetText(view_.ssidField, ssid);
  status_ = ZukiInterface::WiFiStatusEvent.Subscribe([this](std::uint8_t s) { SetText(view_.wifiStatus, StatusText(s)); });
  statusText_ = ZukiInterface::WiFiStatusStringEvent.Subscribe([this](const std::string& s) { SetText(view_.detailedStatus, s); });
}

void WiFiDialog::OnDestroy() {
  status_ = {};
  statusText_ = {};
}

// Flips this dialog's own flag, which starts as false, so the first call sends 1. Status reports
// do not change the flag.
void WiFiDialog::ToggleWiFi() {
  wifiEnabled = !wifiEnabled;
  ZukiInterface::SetWiFiManager(wifiEnabled ? 1 : 0);
}

void WiFiDialog::SendInfo() {
  // The name goes first, then the password; a missing field is sent as an empty text.
  ZukiInterface::SetWiFiSSID(view_.ssidField.Get() ? view_.ssidField->text() : "");
  ZukiInterface::SetWiFiPassword(view_.passwordField.Get() ? view_.passwordField->text() : "");
}

// Nothing is returned here: the status texts are written by the handlers subscribed in Start.
void WiFiDialog::RequestStatus() { ZukiInterface::RequestWiFiStatus(); }

// ---- Version widgets ---------------------------------------------------------------------------

void FirmwareVersionListener::Awake() {
  // The handler is virtual, so the one subscription serves each derived widget. A subclass with
  // its own Awake must call this one, or it hears no reports.
  version_ = ZukiInterface::FirmwareVersionEvent.Subscribe([this](const std::string& v) { FirmwareVersionChanged(v); });
}
void FirmwareVersionListener::OnDestroy() { version_ = {}; }

void VersionLabel::RefreshVersion(const std::string& version) {
  if (auto* t = GetComponent<engine::Text>()) t->SetText("FW: " + version + " App: " + engine::Device::version());
}

void VersionLabel::Start() {
  RefreshVersion(ZukiInterface::firmwareVersion());
  RefreshVersion("");  // until the robot reports again the version is left out
}

void FirmVersionLabel::RefreshVersion(const std::string& version) {
  if (auto* t = GetComponent<engine::Text>()) t->SetText(version);
}
void FirmVersionLabel::Start() { RefreshVersion(ZukiInterface::firmwareVersion()); }

void AppVersionLabel::Start() {
  if (auto* t = GetComponent<engine::Text>()) t->SetText(engine::Device::version());
}

// With versions 2.0.0 and 3.0.0, 1.5.0 gives 0, 2.5.0 gives 1 and 3.0.0 gives 2: a version equal
// to a boundary belongs to the entry above it. The list must ascend, because the search stops at
// the first higher version.
std::size_t ImageZukiVersion::Entry(const std::vector<std::string>& versions, const std::string& version) {
  auto v = DottedVersion::Parse(version);
  if (!v) throw std::invalid_argument("not a version: \"" + version + "\"");
  for (std::size_t i = 0; i < versions.size(); ++i) {
    auto entry = DottedVersion::Parse(versions[i]);
    if (!entry) throw std::invalid_argument("not a version: \"" + versions[i] + "\"");
    if (DottedVersion::Compare(*entry, *v) > 0) return i;
  }
  return versions.size();
}

void ImageZukiVersion::FirmwareVersionChanged(const std::string& version) {
  const std::size_t i = Entry(versions, version);
  // Sprite and size are checked separately, so a list that is too short leaves that property as it
  // was.
  if (auto* im = image.Get(); im && i < sprites.size()) im->SetSprite(sprites[i]);
  if (auto* rect = image.Get() ? image->rectTransform() : nullptr; rect && i < sizes.size()) rect->SetSizeDelta(sizes[i]);
}

void ImageZukiVersion::Start() {
  try {
    // Called directly, not through the event, so an unparsable version has to be caught here; the
    // picture then keeps its look.
    FirmwareVersionChanged(ZukiInterface::firmwareVersion());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ImageZukiVersion: ") + e.what());
  }
}

bool FirmwareVersionVisible::Holds(ComparisonPredicate predicate, int c) {
  switch (predicate) {
    case ComparisonPredicate::Equal: return c == 0;
    case ComparisonPredicate::Unequal: return c != 0;
    case ComparisonPredicate::LessThan: return c < 0;
    case ComparisonPredicate::LessThanOrEqualTo: return c <= 0;
    case ComparisonPredicate::GreaterThan: return c > 0;
    case ComparisonPredicate::GreaterThanOrEqualTo: return c >= 0;
  }
  // Reached only by a value outside the enum; the object is then shown.
  return true;
}

void FirmwareVersionVisible::FirmwareVersionChanged(const std::string& reported) {
  // The reported version is the left side: 4.0.0 against 3.1.9 gives a positive result, so
  // GreaterThan holds. If either text does not parse, it throws before the object's state is
  // touched.
  auto c = DottedVersion::Compare(reported, version);
  if (!c) throw std::invalid_argument("not a version: \"" + reported + "\" or \"" + version + "\"");
  gameObject()->SetActive(Holds(comparison, *c));
}

void FirmwareVersionVisible::Awake() {
  // Subscribes before the first comparison, which may switch this very object off. The
  // subscription lasts until OnDestroy, so a later report can switch it on again.
  FirmwareVersionListener::Awake();
  try {
    FirmwareVersionChanged(ZukiInterface::firmwareVersion());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("FirmwareVersionVisible: ") + e.what());
  }
}
