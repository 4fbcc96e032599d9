#pragma once
// FirmwareUpdateModule : engine::Component. The overlay that lists the plugged-in modules whose
// firmware the main block reports as outdated, updates them one after another on the user's
// request and shows each one's state in a FirmwareUpdateModuleItem row. A module that never
// reports the end of its update fails after `moduleTimeoutSeconds` or when the link drops. After
// a failure the child may try again or go on with the robot as it is ("Continue" closes).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

namespace firmware {

// FirmwareUpdateModuleItem : engine::Component. One module's row: its picture and its status icon.
class FirmwareUpdateModuleItem : public engine::Component {
public:
  enum class Status : std::uint8_t { NeedsUpdate = 0, Updating = 1, Done = 2, CheckingFirmware = 3, AlreadyUpToDate = 4, Failed = 5 };
  struct View {
    engine::Ref<engine::Image> moduleImage, statusImage;
  };
  explicit FirmwareUpdateModuleItem(View view) : view_(std::move(view)) {}
  // Picks the picture of a ModuleType number (a picture of the kit for an unknown one).
  void SetModule(int module);
  Status status() const { return status_; }
  void SetStatus(Status status);
  const View& view() const { return view_; }

protected:
  // Update: the status icon turns while the module updates.
  void Update() override;

private:
  View view_;
  Status status_ = Status::NeedsUpdate;
};

class FirmwareUpdateModule : public engine::Component, public kit::IRequiredHandles {
public:
  using Status = FirmwareUpdateModuleItem::Status;
  static constexpr int TooMuch = 17;  // more plugged-in modules than this refuse an update

  struct Module {
    std::uint8_t address = 0, index = 0, type = 0;
    engine::Ref<FirmwareUpdateModuleItem> item;
  };
  struct View {
    engine::Ref<engine::GameObject> canvas;  // the overlay is shown while this is active
    engine::Ref<engine::Text> message, message2;
    engine::Ref<engine::Button> update, finish;
    engine::Ref<engine::Text> finishLabel;
    engine::Ref<engine::Button> retry;          // optional: on the failed screen, tries the failed modules again
    engine::Ref<engine::GameObject> buttons;    // optional: the controls' row, hidden while none of them shows
    engine::Ref<engine::GameObject> checkmark;  // the finish screen's, in the list's place
    engine::Ref<engine::GameObject> container;  // the rows' parent
    engine::Ref<engine::GameObject> list;       // the rows' scrolling view, hidden with the checkmark shown
  };
  struct Def {
    double moduleTimeoutSeconds = 30;  // app clock: a module silent this long has failed
  };
  FirmwareUpdateModule(View view, Def def) : view_(std::move(view)), def_(def) {}

  // Controls.
  void StartUpdate();
  void ResetFailed();
  void Finish();
  // The retry control: the failed modules are tried again.
  void Retry();

  // Robot events (public for the tests of the rules).
  void ModuleUpdateEvent(std::uint8_t address, std::uint8_t index, std::uint8_t status, std::uint8_t type);
  void ZukiConfigurationEvent();
  void ConnectionStateChanged(int state);

  bool IsShown() const;
  bool updating() const { return updating_; }
  const std::vector<Module>& modules() const { return modules_; }
  const View& view() const { return view_; }
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake: the view is complete.
  void Awake() override;
  // Start: subscribes the robot's module reports.
  void Start() override;
  // Update: a module that stays silent past its time fails.
  void Update() override;
  void OnDestroy() override;

private:
  void AddModule(std::uint8_t address, std::uint8_t index, std::uint8_t type);
  void CheckModules();
  void Show(bool show);
  // `retry`: the failed screen's offer to try again.
  void SetScreen(const char* message, const std::string& message2, bool update, bool updateEnabled, const char* finish, bool checkmark,
                 bool retry = false);
  void SetInitScreen();
  void SetTooMuchScreen();
  void SetUpdatingScreen();
  void SetFailedScreen();
  void SetFinishScreen();
  void FailRunning(const std::string& why);
  static bool TooMany();

  View view_;
  Def def_;
  std::vector<Module> modules_;
  std::vector<engine::Subscription> subscriptions_;
  // The screen shown last; the robot's module reports change only the offer's screens.
  enum class Screen : std::uint8_t { Ready, TooMany, Updating, Failed, Finished };
  Screen screen_ = Screen::Ready;
  bool updating_ = false;
  double deadline_ = 0;  // app clock: when the module being updated has failed
};

// Builds one row under `container`.
FirmwareUpdateModuleItem* BuildFirmwareUpdateModuleItem(engine::GameObject* container);
// Builds the overlay, hidden, on a canvas of its own in the screen being built.
FirmwareUpdateModule* BuildFirmwareUpdateModule(FirmwareUpdateModule::Def def = {});

}  // namespace firmware
