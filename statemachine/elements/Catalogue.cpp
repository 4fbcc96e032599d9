#include "statemachine/elements/Catalogue.h"

#include <string>

#include "engine/core/Log.h"
#include "statemachine/elements/AngleDataHolders.h"
#include "statemachine/elements/ControlDataHolders.h"
#include "statemachine/elements/DisplayDataHolders.h"
#include "statemachine/elements/LightDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/elements/ScreenDataHolders.h"
#include "statemachine/elements/SensorTriggerDataHolders.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "statemachine/elements/TimeTriggerDataHolders.h"

namespace {

template <class H>
DataHolder* Add(engine::GameObject* tile) {
  return tile->AddComponent<H>();
}

template <class Tile>
engine::GameObject* MakeTile(const KindEntry* entry, std::string_view key, engine::GameObject* parent, const char* what) {
  if (!entry) {
    engine::Log::Warning(std::string("Unknown ") + what + " kind \"" + std::string(key) + "\"");
    return nullptr;
  }
  engine::GameObject* tile = engine::GameObject::Create(std::string(key), parent);
  tile->AddComponent<Tile>()->type = std::string(entry->key);
  entry->addHolder(tile);
  return tile;
}

const KindEntry* Find(const std::vector<KindEntry>& kinds, std::string_view key) {
  for (const auto& k : kinds)
    if (k.key == key) return &k;
  return nullptr;
}

}  // namespace

std::vector<KindEntry>& Catalogue::EditableActions() {
  static std::vector<KindEntry> kinds = {
      {"motor", "MoveActionXml", Add<MoveDataHolder>, "action_motor", "kind.action.motor", kit::Kind::Motion, ModuleType::Motor, DockGroup::Movement, {}, {}},
      {"drive", "DriveActionXml", Add<DriveDataHolder>, "action_drive", "kind.action.drive", kit::Kind::Motion, ModuleType::Motor, DockGroup::Movement, {}, {}},
      {"turn", "TurnActionXml", Add<TurnDataHolder>, "action_turn", "kind.action.turn", kit::Kind::Motion, ModuleType::Motor, DockGroup::Movement, {}, {}},
      {"motor angle", "MotorAngleActionXml", Add<MotorAngleDataHolder>, "action_motor_angle", "kind.action.motor_angle", kit::Kind::Motion, ModuleType::Motor, DockGroup::Movement, {}, {}},
      {"servo", "ServoActionXml", Add<ServoDataHolder>, "action_servo", "kind.action.servo", kit::Kind::Motion, ModuleType::Servo, DockGroup::Movement, {}, {}},
      {"linetracker", "LinetrackerXml", Add<LinetrackerDataHolder>, "action_linetracker", "kind.action.linetracker", kit::Kind::Motion, ModuleType::Linetracker, DockGroup::Movement, {}, {}},
      {"light", "LightActionXml", Add<LightDataHolder>, "action_light", "kind.action.light", kit::Kind::Light, ModuleType::LedRgb, DockGroup::Lights, {}, {}},
      {"blink", "BlinkActionXml", Add<BlinkDataHolder>, "action_blink", "kind.action.blink", kit::Kind::Light, ModuleType::LedRgb, DockGroup::Lights, {}, {}},
      {"sound", "ActionXml", Add<SoundDataHolder>, "speaker", "kind.action.sound", kit::Kind::Sound, ModuleType::None, DockGroup::None, {}, {}},
      {"usersound", "ActionXml", Add<UserSoundDataHolder>, "speaker", "kind.action.usersound", kit::Kind::Sound, ModuleType::None, DockGroup::None, {}, {}},
      {"standby", "WaitActionXml", Add<WaitDataHolder>, "dial", "kind.action.standby", kit::Kind::Time, ModuleType::None, DockGroup::Specials, {}, {}},
      {"notification", "NotificationActionXml", Add<NotificationDataHolder>, "pill", "kind.action.notification", kit::Kind::Control, ModuleType::None, DockGroup::Specials, {}, {}},
      {"signal", "ActionXml", Add<SignalDataHolder>, "module_ir", "kind.action.signal", kit::Kind::Control, ModuleType::Ir, DockGroup::Specials, {}, {}},
      {"photo", "ActionXml", Add<DataHolder>, "action_camera", "kind.action.photo", kit::Kind::Control, ModuleType::Camera, DockGroup::Specials, {}, {}},
      {"screen", "ScreenActionXml", Add<ScreenDataHolder>, "action_screen", "kind.action.screen", kit::Kind::Display, ModuleType::LedMatrix, DockGroup::Lights, {}, {}},
      {"screentext", "ScreenTextActionXml", Add<ScreenTextDataHolder>, "action_screen_text", "kind.action.screentext", kit::Kind::Display, ModuleType::LedMatrix, DockGroup::Lights, {}, {}},
      {"display", "DisplayActionXml", Add<DisplayDataHolder>, "action_display", "kind.action.display", kit::Kind::Display, ModuleType::LedDisplay, DockGroup::Lights, {}, {}},
      {"displaytext", "DisplayTextActionXml", Add<DisplayTextDataHolder>, "action_display_text", "kind.action.displaytext", kit::Kind::Display, ModuleType::LedDisplay, DockGroup::Lights, {}, {}},
      {"displayanimation", "DisplayAnimationActionXml", Add<DisplayAnimationDataHolder>, "action_display_animation", "kind.action.displayanimation", kit::Kind::Display, ModuleType::LedDisplay, DockGroup::Lights, {}, {}},
  };
  return kinds;
}

std::vector<KindEntry>& Catalogue::EditableTriggers() {
  static std::vector<KindEntry> kinds = {
      {"clicked", "ClickedTriggerXml", Add<ClickedTriggerDataHolder>, "trigger_button_pressed", "kind.trigger.clicked", kit::Kind::Sensors, ModuleType::Button, DockGroup::Sensors, {}, {}},
      {"hold", "TriggerXml", Add<DataHolder>, "trigger_button_held", "kind.trigger.hold", kit::Kind::Sensors, ModuleType::Button, DockGroup::Sensors, {}, {}},
      {"release", "TriggerXml", Add<DataHolder>, "trigger_button_released", "kind.trigger.release", kit::Kind::Sensors, ModuleType::Button, DockGroup::Sensors, {}, {}},
      {"light", "LightTriggerXml", Add<LightTriggerDataHolder>, "action_light", "kind.trigger.light", kit::Kind::Sensors, ModuleType::Lightsensor, DockGroup::Sensors, {}, {}},
      {"obstacle", "ObstacleTriggerXml", Add<ObstacleTriggerDataHolder>, "trigger_obstacle", "kind.trigger.obstacle", kit::Kind::Sensors, ModuleType::Ultrasonic, DockGroup::Sensors, {}, {}},
      {"sound", "SoundTriggerXml", Add<SoundTriggerDataHolder>, "trigger_sound", "kind.trigger.sound", kit::Kind::Sensors, ModuleType::None, DockGroup::Sensors, {}, {}},
      {"motion", "MotionTriggerXml", Add<MotionTriggerDataHolder>, "trigger_motion", "kind.trigger.motion", kit::Kind::Sensors, ModuleType::Motion, DockGroup::Sensors, {}, {}},
      {"accelerometer", "AccelerometerTriggerXml", Add<AccelerometerTriggerDataHolder>, "trigger_tilt", "kind.trigger.accelerometer", kit::Kind::Sensors, ModuleType::Accelerometer, DockGroup::MotionSensors, {}, {}},
      {"pickup", "TriggerXml", Add<PickUpTriggerDataHolder>, "trigger_picked_up", "kind.trigger.pickup", kit::Kind::Sensors, ModuleType::Accelerometer, DockGroup::MotionSensors, {}, {}},
      {"putdown", "TriggerXml", Add<PutDownTriggerDataHolder>, "trigger_put_down", "kind.trigger.putdown", kit::Kind::Sensors, ModuleType::Accelerometer, DockGroup::MotionSensors, {}, {}},
      {"movement", "TriggerXml", Add<MovementTriggerDataHolder>, "trigger_moved", "kind.trigger.movement", kit::Kind::Sensors, ModuleType::Accelerometer, DockGroup::MotionSensors, {}, {}},
      {"linetracker_trigger", "LinetrackerTriggerXml", Add<LinetrackerTriggerDataHolder>, "trigger_linetracker", "kind.trigger.linetracker_trigger", kit::Kind::Sensors, ModuleType::Linetracker, DockGroup::MotionSensors, {}, {}},
      {"temperature", "TemperatureTriggerXml", Add<TemperatureTriggerDataHolder>, "trigger_temperature", "kind.trigger.temperature", kit::Kind::Sensors, ModuleType::Meteo, DockGroup::MotionSensors, {}, {}},
      {"irsignal", "TriggerXml", Add<IRTriggerDataHolder>, "trigger_ir", "kind.trigger.irsignal", kit::Kind::Sensors, ModuleType::Ir, DockGroup::None, {}, {}},
      {"clock", "ClockTriggerXml", Add<ClockTriggerDataHolder>, "trigger_clock", "kind.trigger.clock", kit::Kind::Time, ModuleType::None, DockGroup::Time, {}, {}},
      {"timer", "TimerTriggerXml", Add<TimerTriggerDataHolder>, "trigger_timer", "kind.trigger.timer", kit::Kind::Time, ModuleType::None, DockGroup::Time, {}, {}},
      {"limiter", "LimiterTriggerXml", Add<LimiterTriggerDataHolder>, "trigger_limiter", "kind.trigger.limiter", kit::Kind::Time, ModuleType::None, DockGroup::Time, {}, {}},
  };
  return kinds;
}

const std::vector<KindEntry>& Catalogue::Actions() { return EditableActions(); }
const std::vector<KindEntry>& Catalogue::Triggers() { return EditableTriggers(); }

bool Catalogue::SetTemplates(Side side, std::string_view key, engine::Template tile, engine::Template panel) {
  for (auto& k : side == Side::Action ? EditableActions() : EditableTriggers()) {
    if (k.key != key) continue;
    if (tile) k.tile = std::move(tile);
    if (panel) k.panel = std::move(panel);
    return true;
  }
  engine::Log::Warning("No kind \"" + std::string(key) + "\" to take templates");
  return false;
}

const KindEntry* Catalogue::FindAction(std::string_view key) { return Find(Actions(), key); }

const KindEntry* Catalogue::FindTrigger(std::string_view key) { return Find(Triggers(), key); }

engine::GameObject* Catalogue::MakeActionTile(std::string_view key, engine::GameObject* parent) {
  return MakeTile<::Action>(FindAction(key), key, parent, "action");
}

engine::GameObject* Catalogue::MakeTriggerTile(std::string_view key, engine::GameObject* parent) {
  return MakeTile<::Trigger>(FindTrigger(key), key, parent, "trigger");
}
