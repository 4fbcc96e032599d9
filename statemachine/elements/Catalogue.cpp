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

const std::vector<KindEntry>& Catalogue::Actions() {
  static const std::vector<KindEntry> kinds = {
      {"motor", "MoveActionXml", Add<MoveDataHolder>},
      {"drive", "DriveActionXml", Add<DriveDataHolder>},
      {"turn", "TurnActionXml", Add<TurnDataHolder>},
      {"motor angle", "MotorAngleActionXml", Add<MotorAngleDataHolder>},
      {"servo", "ServoActionXml", Add<ServoDataHolder>},
      {"linetracker", "LinetrackerXml", Add<LinetrackerDataHolder>},
      {"light", "LightActionXml", Add<LightDataHolder>},
      {"blink", "BlinkActionXml", Add<BlinkDataHolder>},
      {"sound", "ActionXml", Add<SoundDataHolder>},
      {"usersound", "ActionXml", Add<UserSoundDataHolder>},
      {"standby", "WaitActionXml", Add<WaitDataHolder>},
      {"notification", "NotificationActionXml", Add<NotificationDataHolder>},
      {"signal", "ActionXml", Add<SignalDataHolder>},
      {"photo", "ActionXml", Add<DataHolder>},
      {"screen", "ScreenActionXml", Add<ScreenDataHolder>},
      {"screentext", "ScreenTextActionXml", Add<ScreenTextDataHolder>},
      {"display", "DisplayActionXml", Add<DisplayDataHolder>},
      {"displaytext", "DisplayTextActionXml", Add<DisplayTextDataHolder>},
      {"displayanimation", "DisplayAnimationActionXml", Add<DisplayAnimationDataHolder>},
  };
  return kinds;
}

const std::vector<KindEntry>& Catalogue::Triggers() {
  static const std::vector<KindEntry> kinds = {
      {"clicked", "ClickedTriggerXml", Add<ClickedTriggerDataHolder>},
      {"light", "LightTriggerXml", Add<LightTriggerDataHolder>},
      {"obstacle", "ObstacleTriggerXml", Add<ObstacleTriggerDataHolder>},
      {"sound", "SoundTriggerXml", Add<SoundTriggerDataHolder>},
      {"motion", "MotionTriggerXml", Add<MotionTriggerDataHolder>},
      {"accelerometer", "AccelerometerTriggerXml", Add<AccelerometerTriggerDataHolder>},
      {"pickup", "TriggerXml", Add<PickUpTriggerDataHolder>},
      {"putdown", "TriggerXml", Add<PutDownTriggerDataHolder>},
      {"movement", "TriggerXml", Add<MovementTriggerDataHolder>},
      {"linetracker_trigger", "LinetrackerTriggerXml", Add<LinetrackerTriggerDataHolder>},
      {"temperature", "TemperatureTriggerXml", Add<TemperatureTriggerDataHolder>},
      {"irsignal", "TriggerXml", Add<IRTriggerDataHolder>},
      {"clock", "ClockTriggerXml", Add<ClockTriggerDataHolder>},
      {"timer", "TimerTriggerXml", Add<TimerTriggerDataHolder>},
      {"limiter", "LimiterTriggerXml", Add<LimiterTriggerDataHolder>},
      {"hold", "TriggerXml", Add<DataHolder>},
      {"release", "TriggerXml", Add<DataHolder>},
  };
  return kinds;
}

const KindEntry* Catalogue::FindAction(std::string_view key) { return Find(Actions(), key); }

const KindEntry* Catalogue::FindTrigger(std::string_view key) { return Find(Triggers(), key); }

engine::GameObject* Catalogue::MakeActionTile(std::string_view key, engine::GameObject* parent) {
  return MakeTile<::Action>(FindAction(key), key, parent, "action");
}

engine::GameObject* Catalogue::MakeTriggerTile(std::string_view key, engine::GameObject* parent) {
  return MakeTile<::Trigger>(FindTrigger(key), key, parent, "trigger");
}
