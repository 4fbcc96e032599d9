/*
 * Compares each configuration report with the one before and shows a banner for each module that
 * has appeared. Start sets the baseline and subscribes; OnConfiguration gets the new modules from
 * ModuleAlertPlan and passes them one by one to ShowBanner, which picks the pictures and hands
 * them to the NotificationManager.
 */
#include "ui/notifications/ConfigurationAlerts.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "ui/notifications/Notification.h"

namespace {
// The picture with every "Index" text (itself included) showing `index`.
engine::Template WithIndex(const engine::Template& picture, int index) {
  // An empty picture stays empty; wrapped in the function below it would look usable and then fail
  // when called.
  if (!picture) return {};
  // The picture is captured by value, so the result does not depend on the caller's template
  // staying alive.
  return [picture, index](engine::GameObject* parent) -> engine::GameObject* {
    engine::GameObject* o = picture(parent);
    if (!o) return o;
    for (engine::Text* t : o->GetComponentsInChildren<engine::Text>(true))
      if (t->gameObject()->tag() == "Index") t->SetText(std::to_string(index));
    return o;
  };
}
}  // namespace

void ConfigurationAlerts::Start() {
  // A robot connected before this screen opened is known from its last report: the first module
  // plugged in here is new against it, not taken for the first report.
  if (ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected) old_ = static_cast<std::uint64_t>(ZukiInterface::configInt());
  engine::Ref<ConfigurationAlerts> self = ref<ConfigurationAlerts>();
  subscription_ = ZukiInterface::ZukiConfigurationEvent.Subscribe([self](const auto&) {
    if (auto* s = self.Get()) s->OnConfiguration(static_cast<std::uint64_t>(ZukiInterface::configInt()));
  });
}

void ConfigurationAlerts::OnConfiguration(std::uint64_t configInt) {
  // Without an earlier report there is nothing to compare with, so the first one only becomes the
  // baseline.
  if (old_) {
    current_ = configInt;
    for (const ModuleAlert& alert : ModuleAlertPlan::NewModules(*old_, current_)) ShowBanner(alert);
  }
  // Updated with every report, including those that lose modules: one that is reported gone and
  // later comes back gets a banner again. A banner that could not be shown is not retried.
  old_ = configInt;
}

void ConfigurationAlerts::ShowBanner(const ModuleAlert& a) {
  auto* manager = NotificationManager::Instance();
  if (!manager) return;
  // These pointers refer to this component's own template fields, which outlive the call.
  const engine::Template* left = nullptr;
  std::vector<const engine::Template*> right;
  switch (a.type) {
    case ModuleType::Motor:
      left = &motorModule;
      right = {&motorAction};
      // The second motor makes driving and turning possible, so its banner offers three pictures
      // instead of one.
      if (a.driveAndTurn) right = {&motorAction, &driveAction, &turnAction};
      break;
    case ModuleType::Servo: left = &servoModule; right = {&servoAction}; break;
    case ModuleType::LedMatrix: left = &screenModule; right = {&screenAction}; break;
    case ModuleType::LedRgb: left = &ledModule; right = {&lightAction, &blinkAction}; break;
    case ModuleType::Meteo: left = &meteoModule; right = {&temperatureTrigger}; break;
    case ModuleType::Motion: left = &motionModule; right = {&motionTrigger}; break;
    case ModuleType::Ultrasonic: left = &ultrasonicModule; right = {&soundTrigger, &obstacleTrigger}; break;
    case ModuleType::Ir: left = &irModule; right = {&irTrigger}; break;
    case ModuleType::Button: left = &buttonModule; right = {&buttonTrigger}; break;
    case ModuleType::Camera: left = &cameraModule; right = {&cameraAction}; break;
    case ModuleType::Accelerometer: left = &accelerometerModule; right = {&accelerometerTrigger}; break;
    case ModuleType::Linetracker: left = &linetrackerModule; right = {&linetrackerAction, &linetrackerTrigger}; break;
    // A kind without pictures gets no banner; a kind added to ModuleAlertPlan::Order needs a case
    // here as well.
    default: return;
  }
  std::vector<NotificationManager::Icon> rightIcons;
  // Only the right-hand pictures carry the module's index; the left one is passed on as it is.
  for (const auto* r : right) rightIcons.push_back(WithIndex(*r, a.index));
  manager->Notify("", 2, {*left}, rightIcons);
}
