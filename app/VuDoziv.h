#pragma once
// VuDoziv : engine::Component, engine::IRectTransformListener, kit::IRequiredHandles. The hub screen "vu_doziv": pages that
// slide under a navigation bar (0 connection, 1 workshop gallery, 2 and up the editors' projects).
// The connection page shows the device list while no robot is connected and the robot (name,
// battery, module count, loudness) once one is; the hub also checks the robot's firmware.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "app/HubView.h"
#include "handover/Handover.h"
#include "ui/kit/RequiredHandles.h"

class ConnectionManager;
class ReconnectionManager;

class VuDoziv : public engine::Component, public engine::IRectTransformListener, public kit::IRequiredHandles {
public:
  // The hub tab an editor returns to: 1 with a workshop or tutorial open, else the editor's own page.
  static int TabAfterEditor(int editorPage, bool workshopOrTutorialOpen) {
    return handover::PageAfterEditor(editorPage, workshopOrTutorialOpen);
  }
  // The newest first-generation firmware; never changed at run time.
  static inline const std::string remoteFirmwareVersion = "1.3.0";
  static const std::string& RemoteFirmwareVersion() { return remoteFirmwareVersion; }
  // The page name the analytics recorder gets at every page change ("connection", "workshop",
  // "projects"); the recorder subscribes when it exists.
  static inline engine::Event<const std::string&> ScreenChangedEvent;

  static constexpr float BatteryLowCapacity = 20;  // at or below: the red gauge
  static constexpr int MinimumNameLetters = 2;     // non-blank characters a new name needs
  static constexpr float LoudnessBlockDrop = -210;  // local y of the loudness block when open
  // After the module-update switch goes on: no module reported behind by then, none is.
  static constexpr double ModuleCheckSeconds = 5;

  // Takes the screen's parts; a missing required one is loud in a debug build.
  void Bind(const HubView& view);
  const HubView& view() const { return view_; }
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

  engine::SpritePtr outlineRegular;  // the speaker with sound, from the button's sprite at start

  bool moduleUpdateToggle = false;
  bool loudnessVisible = false;
  int selectedScreen = 0;
  bool edit = false, edit2 = false;

  ConnectionManager* connectionManager() const { return connectionManager_.Get(); }
  ReconnectionManager* reconnectionManager() const { return reconnectionManager_.Get(); }

  // Bound to the hub's controls.
  void SelectScreen(int index) { SelectScreen(index, true); }
  void SkipConnection();
  void Disconnect();
  void EndRename();
  void ToggleLoudness();
  void LoudnessChanged(float value);
  void ToggleModuleUpdate();
  void ToggleEdit();
  void ToggleEdit2();

  void SelectScreen(int index, bool animated);
  void ShowConnectedScreen(bool connected);
  void HideDevices();
  void SetLoudness(int value);

  // Handlers of the robot's reports and of the connection page.
  void ZukiConfigurationEvent(const std::vector<std::uint8_t>& config);
  void BatteryEvent(std::uint8_t capacity, std::uint8_t mode);
  void FirmwareVersionEvent(const std::string& version);
  void SoundLoudnessEvent(std::uint8_t loudness);
  void OnZukiConnected();

  // The rules behind the displays, for whoever needs them.
  static float BatteryFill(int capacity);  // fifths: 0, 0.2 for 1-20, ... 1.0 for 81-100
  static engine::Color BatteryColor(int capacity);
  static int ModuleCount(std::int64_t configInt);
  static bool WaveShown(int wave, int waves, int loudness);
  static bool NameAccepted(const std::string& text);

  void OnRectTransformDimensionsChange() override;

protected:
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  // LateUpdate: a size change that reached the hub without a notice (its canvas was rescaled)
  // still places the pages.
  void LateUpdate() override;

private:
  void FirmwareCheck();
  engine::Routine ModuleCheck();
  // The switch goes off without a word to the robot (its link is gone).
  void EndModuleUpdateMode();
  void RefreshLoudness();
  void ShowBlocks();
  float Width() const;
  void PlacePages();
  float placedWidth_ = -1;  // the hub's width when the pages were placed last
  HubView view_;

  engine::Ref<ConnectionManager> connectionManager_;
  engine::Ref<ReconnectionManager> reconnectionManager_;
  engine::Subscription configuration_, battery_, version_, loudness_, connected_, moduleReports_, linkState_;
  bool moduleBehind_ = false;  // a module reported that it needs an update since the switch went on
  engine::RoutineHandle moduleCheck_{};
};
