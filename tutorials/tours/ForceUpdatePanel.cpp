/*
 * Builds a hidden status panel, its backdrop and an inactive tour object on the hub's canvas, and
 * ties them together with refs. The side settings come before the tour because its view needs
 * their update button and marker. A small component follows the battery events and switches that
 * marker, which the tour's last step waits for. The tour looks up the status and side settings in
 * the scene when it awakes, so both exist before its object is made.
 */
#include "tutorials/tours/ForceUpdatePanel.h"

#include <cstdint>
#include <utility>

#include "app/HubLook.h"
#include "app/RobotStatusDisplays.h"
#include "app/firmware/FirmwareUSBUpdate.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Raycaster.h"
#include "link/ZukiInterface.h"
#include "tutorials/tours/CoolSideSettings.h"
#include "tutorials/tours/ForceUpdateScenario.h"
#include "tutorials/tours/Scenario.h"
#include "tutorials/tours/ScenarioRaycaster.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace {

using engine::GameObject;

constexpr float kPanelWidthMm = 70;

// Shows `marker` while the robot is on external power, which the USB update needs.
class PluggedInMarker : public engine::Component {
public:
  explicit PluggedInMarker(engine::Ref<GameObject> marker) : marker_(std::move(marker)) {}

protected:
  void Awake() override {
    // Reads the present mode first, so the marker is right at once and does not wait for the next
    // battery event.
    Apply(ZukiInterface::batteryMode());
    battery_ = ZukiInterface::BatteryEvent.Subscribe([this](std::uint8_t, std::uint8_t mode) { Apply(mode); });
  }
  // Drops the handler, which captures this and must not outlive the component.
  void OnDestroy() override { battery_ = {}; }

private:
  void Apply(std::uint8_t mode) {
    // Modes 2 and 3 show the marker; any other, such as 0 or 1, hides it.
    if (auto* m = marker_.Get()) m->SetActive(mode == 2 || mode == 3);
  }
  engine::Ref<GameObject> marker_;
  engine::Subscription battery_;
};

void OpenUsbUpdate() {
  // A second tap while an update screen is already in the scene builds nothing.
  if (!engine::Scene::FindObjectOfType<firmware::FirmwareUSBUpdate>()) firmware::BuildFirmwareUSBUpdate();
}

// The side settings: a header that opens and closes them over the USB update control and its marker.
struct SideParts {
  GameObject* usbUpdate;
  GameObject* pluggedAndReady;
};
// Returns the two objects the tour needs: the button to touch and the marker to wait for.
SideParts BuildSideSettings(GameObject* panel) {
  GameObject* side = kit::Node(panel, "SideSettings", {.flexibleWidth = 1});
  side->AddComponent<engine::RectMask>();  // the closed settings show their header only
  kit::AddGroup(side, {.spacingMm = kit::Size::GapMm, .align = engine::TextAnchor::UpperCenter});
  auto* element = side->GetComponent<engine::LayoutElement>();
  // Reuses a layout element that is already there, so the heights set here are on the one
  // CoolSideSettings takes in its Awake.
  if (!element) element = side->AddComponent<engine::LayoutElement>();
  // The closed height matches CoolSideSettings' initial visible = false. Its first Show(true)
  // tweens the preferred height from 120 to 350, while the minimum stays at 120.
  element->SetPreferredHeight(CoolSideSettings::kHiddenHeight);
  element->SetMinHeight(CoolSideSettings::kHiddenHeight);
  auto* settings = side->AddComponent<CoolSideSettings>();
  auto header = kit::Button(side, {.name = "SettingsHeader", .text = kit::Text::Key("settings"), .role = kit::Role::Quiet,
                                   .box = {.heightMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm}});
  kit::Bind(header.button->onClick, settings, &CoolSideSettings::Toggle);
  auto usb = kit::Button(side, {.name = "UsbUpdate", .text = kit::Text::Key("firmware.usb_update"), .icon = "module_update", .role = kit::Role::Main,
                                .box = {.heightMm = kit::Size::MainTapMm, .minHeightMm = kit::Size::MainTapMm}});
  usb.button->onClick.AddListener(OpenUsbUpdate);
  GameObject* ready = kit::Label(side, {.name = "PluggedAndReady", .text = kit::Text::Key("status.plugged_ready"), .colour = kit::Palette::Green(),
                                        .bold = true, .box = {.heightMm = kit::Type::BodyMm * 2}})->gameObject();
  // Hidden before the marker component is added, whose Awake shows it again if the robot is
  // already on external power.
  ready->SetActive(false);
  side->AddComponent<PluggedInMarker>(ready->ref());
  return {usb.button->gameObject(), ready};
}

}  // namespace

void BuildForceUpdatePanel(GameObject* canvas) {
  if (!canvas->GetComponent<engine::Canvas>()) {
    engine::Log::Warning("BuildForceUpdatePanel: \"" + canvas->name() + "\" is no canvas; the forced-update tour is left out");
    return;
  }
  // The tour's filter decides which hits count.
  if (auto* plain = canvas->GetComponent<engine::GraphicRaycaster>()) plain->SetEnabled(false);
  // Takes over from the plain raycaster, which would otherwise go on reporting hits that the
  // filter refuses.
  canvas->AddComponent<ScenarioRaycaster>();

  // Backdrop and panel both end this far below the canvas's top edge, which leaves the bar
  // uncovered.
  const float barMm = hublook::BarMm(canvas);
  // Made before the panel, so as the earlier sibling it lies beneath it and a tap on the panel
  // does not count as a tap to hide.
  auto* backdrop = kit::Panel(canvas, {.name = "StatusBackdrop", .colour = kit::Palette::Backdrop(), .sprite = "", .catchesTaps = true,
                                       .place = {.offsetMaxMm = {0, -barMm}}});
  backdrop->gameObject()->SetActive(false);
  // Hidden just past the left edge: the panel's right edge on it (anchored x = 0), shown at x = its width.
  auto* panel = kit::Panel(canvas, {.name = "RobotStatus", .sprite = "", .catchesTaps = true,
                                    .place = {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .offsetMinMm = {-kPanelWidthMm, 0}, .offsetMaxMm = {0, -barMm}}});
  GameObject* panelObject = panel->gameObject();
  if (auto* rect = panelObject->rectTransform<engine::RectTransform>()) {
    // Anchored x is measured to the pivot, so the pivot goes to the right edge first and x is set
    // to 0 after it.
    rect->SetPivot({1, 0.5f});
    rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
  }
  kit::AddGroup(panelObject, {.spacingMm = kit::Size::GapMm, .padMm = kit::Size::PadMm, .align = engine::TextAnchor::UpperCenter});
  kit::Label(panelObject, {.name = "Title", .text = kit::Text::Key("firmware.title"), .style = kit::TextStyle::Title,
                           .box = {.heightMm = kit::Type::BodyMm * 2.2f}});
  kit::Label(panelObject, {.name = "Message", .text = kit::Text::Key("old_robot"), .wrap = true, .box = {.heightMm = kit::Type::BodyMm * 4}});
  const SideParts side = BuildSideSettings(panelObject);
  RobotStatus::View view;
  view.tapToHide = backdrop->gameObject()->ref();
  auto* status = panelObject->AddComponent<RobotStatus>(std::move(view));
  // Captures a ref because the button sits on another object than the status and may outlive it.
  backdrop->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([ref = status->ref<RobotStatus>()] {
    if (auto* s = ref.Get()) s->Show(false);
  });

  GameObject* tour = kit::Node(canvas, "ForceUpdateTour", {.ignoreLayout = true});
  tour->SetActive(false);  // a tutorial card starts it
  // Added before the component that fills it with steps.
  tour->AddComponent<Scenario>();
  tour->AddComponent<ForceUpdateScenario>(ForceUpdateScenario::View{.usbUpdate = side.usbUpdate->ref(), .pluggedAndReady = side.pluggedAndReady->ref()});
}
