/*
 * Holds trigger parameters as plain fields, in the shape they have when stored as XML. Each record
 * names its type through RecordType and shows its fields to a visitor through VisitAttributes,
 * while TriggerXml::FromXml goes the other way, from a node to a record. Fields start at zero or
 * false until they are filled.
 */
#pragma once
// The derived trigger records, one per kind with parameters.
#include "statemachine/elements/ElementXml.h"

// "light", "obstacle", "sound" and "temperature": a threshold and a comparison (0 less, 1 more).
struct ThresholdTriggerXml : TriggerXml {
  int value = 0, comparison = 0;
  void VisitAttributes(XmlFieldVisitor& v) override;
};
// The four threshold records inherit their fields and the visiting of them, and differ only in
// RecordType.
struct LightTriggerXml : ThresholdTriggerXml {
  std::string_view RecordType() const override { return "LightTriggerXml"; }
};
struct ObstacleTriggerXml : ThresholdTriggerXml {
  std::string_view RecordType() const override { return "ObstacleTriggerXml"; }
};
struct SoundTriggerXml : ThresholdTriggerXml {
  std::string_view RecordType() const override { return "SoundTriggerXml"; }
};
struct TemperatureTriggerXml : ThresholdTriggerXml {
  std::string_view RecordType() const override { return "TemperatureTriggerXml"; }
};

struct MotionTriggerXml : TriggerXml {
  bool motion = false;
  std::string_view RecordType() const override { return "MotionTriggerXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

struct AccelerometerTriggerXml : TriggerXml {
  int condition = 0;
  std::string_view RecordType() const override { return "AccelerometerTriggerXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

struct ClickedTriggerXml : TriggerXml {
  int times = 0, eventType = 0;
  std::string_view RecordType() const override { return "ClickedTriggerXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

struct LinetrackerTriggerXml : TriggerXml {
  bool rising = false;
  std::string_view RecordType() const override { return "LinetrackerTriggerXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

struct ClockTriggerXml : TriggerXml {
  int hours = 0, minutes = 0;
  std::string_view RecordType() const override { return "ClockTriggerXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

// The timer's panel treats two different values as a random range and equal ones as a fixed time:
// 30000 and 30000 is a plain 30 s.
struct TimerTriggerXml : TriggerXml {
  int value = 0, value2 = 0;  // milliseconds
  std::string_view RecordType() const override { return "TimerTriggerXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

// Keeps the full limit, not the firings left, so a limiter read back starts at limit/limit.
struct LimiterTriggerXml : TriggerXml {
  int limit = 0;
  std::string_view RecordType() const override { return "LimiterTriggerXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};
