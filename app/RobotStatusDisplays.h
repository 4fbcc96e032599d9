#pragma once
// Small components that show the robot's state wherever a screen places them: the older slide-in
// status panel (RobotStatus), the overlay while the robot is on external power (ChargingScreen), the
// low-battery banner (SystemAlerts), the dialog that gives the robot a home Wi-Fi (WiFiDialog) and
// the labels and pictures that follow the firmware version.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

// RobotStatus : engine::Component. The older status panel that slides in from the side.
class RobotStatus : public engine::Component {
public:
  static constexpr std::size_t NameLimit = 16;
  static constexpr int LowBatteryBelow = 21;

  // The panel's parts, from its template; each is optional and used when present.
  struct View {
    engine::Ref<engine::GameObject> tapToHide;  // the backdrop that closes the panel
    engine::Ref<engine::Image> batteryCapacity;
    engine::Ref<engine::Text> batteryLevel;
    engine::SpritePtr batteryLow, batteryHigh;  // high: the battery image's sprite when none is given
    engine::Ref<engine::Image> charging, reflection;
    engine::Ref<engine::InputField> name;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::GameObject> modules, settings, battery, edit;
    engine::Ref<engine::Image> disconnect;
    engine::Ref<engine::Text> disconnectLabel;
    engine::SpritePtr connectSprite, disconnectSprite;  // disconnect: the button's sprite when none is given
    // Module icons in the order of the first-generation configuration bits: motors 1-4, servos 1-2,
    // LEDs 1-2, matrix, infrared, camera, buttons 1-2, light, weather, distance, motion.
    std::vector<engine::Ref<engine::GameObject>> moduleIcons;
  };
  explicit RobotStatus(View view) : view_(std::move(view)) {}
  const View& view() const { return view_; }

  bool visible = false;
  std::string oldName;

  void Show(bool visible);
  void Toggle() { Show(!visible); }
  void Disconnect();
  void StartRename();
  void EndRename();

  void ConnectionStateChanged(int state);
  void UpdateBattery(std::uint8_t capacity, std::uint8_t mode);
  void ZukiConfigurationChanged(const std::vector<std::uint8_t>& config);
  static bool CheckBit(const std::vector<std::uint8_t>& config, int byte_, int bit_);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  engine::Routine Rename();
  View view_;
  engine::Subscription state_, battery_, configuration_;
};

// ChargingScreen : engine::Component, kit::IRequiredHandles. Covers the screen while the connected robot is on power.
class ChargingScreen : public engine::Component, public kit::IRequiredHandles {
public:
  // The overlay's parts, from its template; only the canvas is required.
  struct View {
    engine::Ref<engine::Canvas> canvas;  // the overlay's own; must be inactive when this starts
    engine::Ref<engine::InputField> name;
    engine::Ref<engine::Image> batteryLevel;
    engine::Ref<engine::Text> batteryLabel;
    engine::Ref<engine::GameObject> oldHelpButton, newHelpButton;
  };
  explicit ChargingScreen(View view) : view_(std::move(view)) {}
  const View& view() const { return view_; }
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;
  std::vector<engine::Ref<engine::Canvas>> hide;

  static bool Due();
  void Check();
  void Disconnect();

protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  View view_;
  engine::Subscription battery_, state_;
  bool started_ = false;
};

// SystemAlerts : engine::Component. Turns the robot's low-battery alert into a banner (texts
// "banner.low_battery" and "banner.firmware" of the vocabulary).
class SystemAlerts : public engine::Component {
public:
  struct Def {
    engine::Template batteryIcon, updateIcon;  // pictures for the banners' rows
  };
  SystemAlerts() = default;
  explicit SystemAlerts(Def def) : batteryIcon(std::move(def.batteryIcon)), updateIcon(std::move(def.updateIcon)) {}
  engine::Template batteryIcon, updateIcon;

  void OnBatteryAlert();
  // Not tied to any report, so its banner never shows.
  void OnFirmwareUpdate(std::uint8_t status);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  engine::Subscription alert_;
};

// WiFiDialog : engine::Component. Sends the robot the home network it should join. The password
// goes to the robot only: never shown elsewhere, logged or stored here.
class WiFiDialog : public engine::Component {
public:
  struct View {
    engine::Ref<engine::InputField> ssidField, passwordField;
    engine::Ref<engine::Text> detailedStatus, wifiStatus;
  };
  explicit WiFiDialog(View view) : view_(std::move(view)) {}
  const View& view() const { return view_; }
  bool wifiEnabled = false;

  void ToggleWiFi();
  void SendInfo();
  void RequestStatus();
  static std::string StatusText(std::uint8_t status);

protected:
  void Start() override;
  void OnDestroy() override;

private:
  View view_;
  engine::Subscription status_, statusText_;
};

// The labels and pictures that follow the firmware version report.
class FirmwareVersionListener : public engine::Component {
protected:
  void Awake() override;
  void OnDestroy() override;
  virtual void FirmwareVersionChanged(const std::string& version) = 0;

private:
  engine::Subscription version_;
};

// VersionLabel: "FW: " + version + " App: " + the app's version on its own text.
class VersionLabel : public FirmwareVersionListener {
public:
  void RefreshVersion(const std::string& version);

protected:
  void Start() override;
  void FirmwareVersionChanged(const std::string& version) override { RefreshVersion(version); }
};

// FirmVersionLabel: the firmware version on its own text.
class FirmVersionLabel : public FirmwareVersionListener {
public:
  void RefreshVersion(const std::string& version);

protected:
  void Start() override;
  void FirmwareVersionChanged(const std::string& version) override { RefreshVersion(version); }
};

// AppVersionLabel: the app's version on its own text.
class AppVersionLabel : public engine::Component {
protected:
  void Start() override;
};

// ImageZukiVersion: picture and size chosen by the version among ascending `versions`.
class ImageZukiVersion : public FirmwareVersionListener {
public:
  engine::Ref<engine::Image> image;
  std::vector<std::string> versions;
  std::vector<engine::SpritePtr> sprites;   // one more than versions
  std::vector<engine::Vector2> sizes;       // one more than versions
  // The entry for `version`: the first whose version is above it, else the last. Throws on a
  // version that does not parse (the event's raising logs it).
  static std::size_t Entry(const std::vector<std::string>& versions, const std::string& version);
  void FirmwareVersionChanged(const std::string& version) override;

protected:
  void Start() override;
};

// FirmwareVersionVisible: its object is active while the robot's version compares as asked.
class FirmwareVersionVisible : public FirmwareVersionListener {
public:
  enum class ComparisonPredicate { Equal = 0, Unequal = 1, LessThan = 2, LessThanOrEqualTo = 3, GreaterThan = 4, GreaterThanOrEqualTo = 5 };
  std::string version = "3.1.9";
  ComparisonPredicate comparison = ComparisonPredicate::Equal;
  static bool Holds(ComparisonPredicate predicate, int comparison);
  void FirmwareVersionChanged(const std::string& version) override;

protected:
  void Awake() override;
};
