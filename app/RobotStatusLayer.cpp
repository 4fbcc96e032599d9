/*
 * Builds one canvas that carries the notification, reconnection and alert components, and decides
 * which screens receive it. InstallRobotStatusLayer registers a callback with the scene; after a
 * screen is built the callback asks WantsRobotStatusLayer, builds the layer, and then adds the
 * charging overlay for the editors. The banner and picture helpers return templates, functions
 * that make nothing until they are called with a parent object. A NotificationManager in the scene
 * is the sign that a screen already has its banners.
 */
#include "app/RobotStatusLayer.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "app/ChargingOverlay.h"
#include "app/ReconnectionManager.h"
#include "app/RobotStatusDisplays.h"
#include "app/firmware/FactoryScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Screen.h"
#include "ui/notifications/ConfigurationAlerts.h"
#include "ui/notifications/Notification.h"

namespace hub {
namespace {

using engine::GameObject;

// The inset is captured by value because the template is kept and called long after this function
// has returned. Each call builds a separate banner with its own Notification.
engine::Template BannerTemplate(float topInsetMm) {
  return [topInsetMm](GameObject* parent) {
    auto view = kit::Banner(parent, {.topInsetMm = topInsetMm});
    auto* banner = view.root->AddComponent<Notification>(Notification::View{.text = view.text->ref<engine::Text>(),
                                                                            .body = view.body->ref<engine::RectTransform>(),
                                                                            .layout = view.row->ref<engine::RectTransform>(),
                                                                            .cross = view.close->gameObject()->ref(),
                                                                            .audio = {}});
    // Binding comes after AddComponent, since the click handler needs the finished Notification as
    // its target.
    kit::Bind(view.close->onClick, banner, &Notification::Close);
    return view.root;
  };
}

// A small picture for a banner's row; `colour` tints a one-colour sprite (white keeps its own).
engine::Template BannerIcon(const char* sprite, engine::Color colour = {1, 1, 1, 1}) {
  // Only the pointer to the sprite's name is captured, so callers must pass text that outlives the
  // template, as string literals do.
  return [sprite, colour](GameObject* parent) {
    return kit::Picture(parent, {.name = "Icon", .sprite = sprite, .colour = colour, .box = kit::Fixed(kit::Size::IconMm, kit::Size::IconMm)})->gameObject();
  };
}

// An action or trigger picture with the module's number in its corner (the alert writes it).
engine::Template IndexedIcon(const char* sprite) {
  // Runs the BannerIcon template at once on the same parent, then hangs the label on the resulting
  // icon, so the number moves and disappears with its picture.
  return [sprite](GameObject* parent) {
    GameObject* icon = BannerIcon(sprite)(parent);
    auto* number = kit::Label(icon, {.name = "Index", .style = kit::TextStyle::Caption, .colour = kit::Palette::OnColour(), .bold = true,
                                     .place = {.anchorMin = {0.5f, 0}, .anchorMax = {1, 0.5f}}});
    // The template hands back only the icon; the tag tells this label apart from whatever else
    // hangs on it.
    number->gameObject()->SetTag("Index");
    return icon;
  };
}

// Pairs a template field of ConfigurationAlerts, as a pointer to member, with its sprite, so that
// one loop can fill the fields.
struct AlertPicture {
  engine::Template ConfigurationAlerts::* field;
  const char* sprite;
  bool numbered;  // the picture of what one module does carries its number
};
using CA = ConfigurationAlerts;
// The size must match the number of rows. A size too large still compiles, but leaves rows with
// null pointers that the loop in BuildRobotStatusLayer would then use.
constexpr std::array<AlertPicture, 29> kAlertPictures{{
    {&CA::motorModule, "module_motor", false},
    {&CA::servoModule, "module_servo", false},
    {&CA::screenModule, "module_matrix", false},
    {&CA::ledModule, "module_led", false},
    {&CA::meteoModule, "module_meteo", false},
    {&CA::motionModule, "module_motion", false},
    {&CA::ultrasonicModule, "module_ultrasonic", false},
    {&CA::buttonModule, "module_button", false},
    {&CA::irModule, "module_ir", false},
    {&CA::cameraModule, "module_camera", false},
    {&CA::accelerometerModule, "module_accelerometer", false},
    {&CA::linetrackerModule, "module_linetracker", false},
    {&CA::motorAction, "action_motor", true},
    {&CA::driveAction, "action_drive", false},  // drive and turn take both motors
    {&CA::turnAction, "action_turn", false},
    {&CA::servoAction, "action_servo", true},
    {&CA::screenAction, "action_screen", true},
    {&CA::lightAction, "action_light", true},
    {&CA::blinkAction, "action_blink", true},
    {&CA::cameraAction, "action_camera", true},
    {&CA::soundTrigger, "trigger_sound", true},
    {&CA::obstacleTrigger, "trigger_obstacle", true},
    {&CA::temperatureTrigger, "trigger_temperature", true},
    {&CA::motionTrigger, "trigger_motion", true},
    {&CA::irTrigger, "trigger_ir", true},
    {&CA::buttonTrigger, "trigger_button", true},
    {&CA::accelerometerTrigger, "trigger_accelerometer", true},
    {&CA::linetrackerAction, "action_linetracker", true},
    {&CA::linetrackerTrigger, "trigger_linetracker", true},
}};

}  // namespace

float ScreenBarMm() { return kit::Size::MainTapMm + 3; }

// Makes a new canvas on every call and does not look for an existing one; that check belongs to
// WantsRobotStatusLayer.
void BuildRobotStatusLayer(float topInsetMm) {
  auto* canvas = kit::ScreenCanvas({.name = "Banners", .sortingOrder = 10});
  canvas->AddComponent<NotificationManager>(
      NotificationManager::Def{.notificationTemplate = BannerTemplate(topInsetMm), .canvas = canvas->GetComponent<engine::Canvas>()->ref<engine::Canvas>()});
  canvas->AddComponent<ReconnectionManager>(ReconnectionManager::Def{.disconnectIcon = BannerIcon("disconnect", kit::Palette::Red())});
  canvas->AddComponent<SystemAlerts>(SystemAlerts::Def{.batteryIcon = BannerIcon("battery_shell", kit::Palette::Red()),
                                                       .updateIcon = BannerIcon("module_update", kit::Palette::Navy())});
  auto* alerts = canvas->AddComponent<ConfigurationAlerts>();
  // For example, motorAction is numbered and gets IndexedIcon("action_motor"), while driveAction
  // gets a plain BannerIcon("action_drive").
  for (const AlertPicture& p : kAlertPictures) alerts->*p.field = p.numbered ? IndexedIcon(p.sprite) : BannerIcon(p.sprite);
}

bool WantsRobotStatusLayer(const std::string& screen) {
  if (screen == "splash" || screen == firmware::FactoryScreenName) return false;
  // The search includes hidden objects, so a banner canvas that is switched off still prevents a
  // second one.
  return engine::Scene::FindObjectOfType<NotificationManager>(true) == nullptr;
}

bool WantsChargingOverlay(const std::string& screen) {
  // The editors' screens (named here, as this layer is below them): they drive the robot.
  static const char* const kDriving[] = {"code", "scratch", "live", "flow"};
  // The comparison is between a std::string and characters, so it matches the whole name and its
  // case, not the pointer.
  return std::any_of(std::begin(kDriving), std::end(kDriving), [&](const char* name) { return screen == name; });
}

void InstallRobotStatusLayer() {
  engine::Scene::SetAfterEachScreen([](const std::string& screen) {
    // Leaving here skips the overlay too: a screen that brings its own NotificationManager gets
    // neither part from this callback.
    if (!WantsRobotStatusLayer(screen)) return;
    BuildRobotStatusLayer(ScreenBarMm());
    if (WantsChargingOverlay(screen)) BuildChargingOverlay();
  });
}

}  // namespace hub
