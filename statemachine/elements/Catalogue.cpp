#include "statemachine/elements/Catalogue.h"

#include <string>

#include "engine/core/Log.h"
#include "statemachine/elements/SensorTriggerDataHolders.h"
#include "statemachine/elements/TimeTriggerDataHolders.h"

namespace {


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

// Makes the record class named by the element's xsi:type (the base record without one) among the
// kinds' classes and reads it; an unknown class name throws RecordError.
template <class Base>
std::unique_ptr<Base> ReadRecord(const pugi::xml_node& node, const std::vector<KindEntry>& kinds, const char* what) {
  const std::string_view recordType = RecordTypeOf(node);
  std::unique_ptr<Base> record;
  if (recordType.empty()) record = std::make_unique<Base>();
  for (const KindEntry& k : kinds)
    if (!record && k.newRecord && k.recordClass == recordType) record.reset(dynamic_cast<Base*>(k.newRecord().release()));
  if (!record) throw RecordError(std::string("Unknown ") + what + " record \"" + std::string(recordType) + "\"");
  record->ReadFrom(node);
  return record;
}

}  // namespace

std::vector<KindEntry>& Catalogue::EditableActions() {
  static std::vector<KindEntry> kinds = [] {
    std::vector<KindEntry> all;
    for (auto family : {smkinds::MotionKinds, smkinds::LightKinds, smkinds::SoundKinds, smkinds::ControlKinds, smkinds::ScreenKinds,
                        smkinds::DisplayKinds})
      for (KindEntry& k : family()) all.push_back(std::move(k));
    return all;
  }();
  return kinds;
}

std::vector<KindEntry>& Catalogue::EditableTriggers() {
  static std::vector<KindEntry> kinds = {
      TriggerKind<ClickedTriggerDataHolder>({.key = "clicked", .recordClass = "ClickedTriggerXml", .sprite = "trigger_button_pressed", .textKey = "kind.trigger.clicked", .kind = kit::Kind::Sensors, .module = ModuleType::Button, .dock = DockGroup::Sensors}),
      TriggerKind<DataHolder>({.key = "hold", .sprite = "trigger_button_held", .textKey = "kind.trigger.hold", .kind = kit::Kind::Sensors, .module = ModuleType::Button, .dock = DockGroup::Sensors}),
      TriggerKind<DataHolder>({.key = "release", .sprite = "trigger_button_released", .textKey = "kind.trigger.release", .kind = kit::Kind::Sensors, .module = ModuleType::Button, .dock = DockGroup::Sensors}),
      TriggerKind<LightTriggerDataHolder>({.key = "light", .recordClass = "LightTriggerXml", .sprite = "action_light", .textKey = "kind.trigger.light", .kind = kit::Kind::Sensors, .module = ModuleType::Lightsensor, .dock = DockGroup::Sensors}),
      TriggerKind<ObstacleTriggerDataHolder>({.key = "obstacle", .recordClass = "ObstacleTriggerXml", .sprite = "trigger_obstacle", .textKey = "kind.trigger.obstacle", .kind = kit::Kind::Sensors, .module = ModuleType::Ultrasonic, .dock = DockGroup::Sensors}),
      TriggerKind<SoundTriggerDataHolder>({.key = "sound", .recordClass = "SoundTriggerXml", .sprite = "trigger_sound", .textKey = "kind.trigger.sound", .kind = kit::Kind::Sensors, .module = ModuleType::None, .dock = DockGroup::Sensors}),
      TriggerKind<MotionTriggerDataHolder>({.key = "motion", .recordClass = "MotionTriggerXml", .sprite = "trigger_motion", .textKey = "kind.trigger.motion", .kind = kit::Kind::Sensors, .module = ModuleType::Motion, .dock = DockGroup::Sensors}),
      TriggerKind<AccelerometerTriggerDataHolder>({.key = "accelerometer", .recordClass = "AccelerometerTriggerXml", .sprite = "trigger_tilt", .textKey = "kind.trigger.accelerometer", .kind = kit::Kind::Sensors, .module = ModuleType::Accelerometer, .dock = DockGroup::MotionSensors}),
      TriggerKind<PickUpTriggerDataHolder>({.key = "pickup", .sprite = "trigger_picked_up", .textKey = "kind.trigger.pickup", .kind = kit::Kind::Sensors, .module = ModuleType::Accelerometer, .dock = DockGroup::MotionSensors}),
      TriggerKind<PutDownTriggerDataHolder>({.key = "putdown", .sprite = "trigger_put_down", .textKey = "kind.trigger.putdown", .kind = kit::Kind::Sensors, .module = ModuleType::Accelerometer, .dock = DockGroup::MotionSensors}),
      TriggerKind<MovementTriggerDataHolder>({.key = "movement", .sprite = "trigger_moved", .textKey = "kind.trigger.movement", .kind = kit::Kind::Sensors, .module = ModuleType::Accelerometer, .dock = DockGroup::MotionSensors}),
      TriggerKind<LinetrackerTriggerDataHolder>({.key = "linetracker_trigger", .recordClass = "LinetrackerTriggerXml", .sprite = "trigger_linetracker", .textKey = "kind.trigger.linetracker_trigger", .kind = kit::Kind::Sensors, .module = ModuleType::Linetracker, .dock = DockGroup::MotionSensors, .need = TileNeed::Linetracker}),
      TriggerKind<TemperatureTriggerDataHolder>({.key = "temperature", .recordClass = "TemperatureTriggerXml", .sprite = "trigger_temperature", .textKey = "kind.trigger.temperature", .kind = kit::Kind::Sensors, .module = ModuleType::Meteo, .dock = DockGroup::MotionSensors}),
      TriggerKind<IRTriggerDataHolder>({.key = "irsignal", .sprite = "trigger_ir", .textKey = "kind.trigger.irsignal", .kind = kit::Kind::Sensors, .module = ModuleType::Ir, .dock = DockGroup::None}),
      TriggerKind<ClockTriggerDataHolder>({.key = "clock", .recordClass = "ClockTriggerXml", .sprite = "trigger_clock", .textKey = "kind.trigger.clock", .kind = kit::Kind::Time, .module = ModuleType::None, .dock = DockGroup::Time}),
      TriggerKind<TimerTriggerDataHolder>({.key = "timer", .recordClass = "TimerTriggerXml", .sprite = "trigger_timer", .textKey = "kind.trigger.timer", .kind = kit::Kind::Time, .module = ModuleType::None, .dock = DockGroup::Time}),
      TriggerKind<LimiterTriggerDataHolder>({.key = "limiter", .recordClass = "LimiterTriggerXml", .sprite = "trigger_limiter", .textKey = "kind.trigger.limiter", .kind = kit::Kind::Time, .module = ModuleType::None, .dock = DockGroup::Time}),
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

std::unique_ptr<ActionXml> ActionXml::FromXml(const pugi::xml_node& node) { return ReadRecord<ActionXml>(node, Catalogue::Actions(), "action"); }
