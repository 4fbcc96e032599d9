/*
 * Names the stored fields of the trigger records to an XmlFieldVisitor and picks the record class
 * for an XML node. Each VisitAttributes hands the visitor to TriggerXml first and then adds its
 * own fields, so the shared ones come before them. FromXml leaves the choice and the making of the
 * record to MakeRecord.
 */
#include "statemachine/elements/TriggerRecords.h"

#include <string>
#include <vector>

// One override serves the light, obstacle, sound and temperature records.
void ThresholdTriggerXml::VisitAttributes(XmlFieldVisitor& v) {
  TriggerXml::VisitAttributes(v);
  v.Field("value", value);
  v.Field("comparison", comparison);
}

void MotionTriggerXml::VisitAttributes(XmlFieldVisitor& v) {
  TriggerXml::VisitAttributes(v);
  v.Field("motion", motion);
}

void AccelerometerTriggerXml::VisitAttributes(XmlFieldVisitor& v) {
  TriggerXml::VisitAttributes(v);
  v.Field("condition", condition);
}

void ClickedTriggerXml::VisitAttributes(XmlFieldVisitor& v) {
  TriggerXml::VisitAttributes(v);
  v.Field("times", times);
  v.Field("eventType", eventType);
}

void LinetrackerTriggerXml::VisitAttributes(XmlFieldVisitor& v) {
  TriggerXml::VisitAttributes(v);
  v.Field("rising", rising);
}

void ClockTriggerXml::VisitAttributes(XmlFieldVisitor& v) {
  TriggerXml::VisitAttributes(v);
  v.Field("hours", hours);
  v.Field("minutes", minutes);
}

void TimerTriggerXml::VisitAttributes(XmlFieldVisitor& v) {
  TriggerXml::VisitAttributes(v);
  v.Field("value", value);
  v.Field("value2", value2);
}

void LimiterTriggerXml::VisitAttributes(XmlFieldVisitor& v) {
  TriggerXml::VisitAttributes(v);
  v.Field("limit", limit);
}

std::unique_ptr<TriggerXml> TriggerXml::FromXml(const pugi::xml_node& node) {
  // Built once, on the first call. MakeRecord gets only these entries, so a new record type needs
  // its own; the threshold base has none, as it does not override RecordType.
  static const std::vector<RecordClass<TriggerXml>> classes = {
      RecordEntry<TriggerXml, AccelerometerTriggerXml>(),
      RecordEntry<TriggerXml, LinetrackerTriggerXml>(),
      RecordEntry<TriggerXml, LimiterTriggerXml>(),
      RecordEntry<TriggerXml, TemperatureTriggerXml>(),
      RecordEntry<TriggerXml, TimerTriggerXml>(),
      RecordEntry<TriggerXml, ObstacleTriggerXml>(),
      RecordEntry<TriggerXml, LightTriggerXml>(),
      RecordEntry<TriggerXml, ClockTriggerXml>(),
      RecordEntry<TriggerXml, ClickedTriggerXml>(),
      RecordEntry<TriggerXml, SoundTriggerXml>(),
      RecordEntry<TriggerXml, MotionTriggerXml>(),
  };
  return MakeRecord(node, classes, "trigger");
}
