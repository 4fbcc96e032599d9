/*
 * Names the attributes and child elements that carry each action record's values in a saved
 * program, and picks the record class for an element being read. Each VisitAttributes passes the
 * base's fields to the visitor first, then its own. Lists of numbers, such as picture rows and
 * animation frames, go through WriteElements and ReadElements instead. The quoted names belong to
 * the file format: a member can be renamed freely, but changing a string cuts the link to values
 * in files already saved.
 */
#include "statemachine/elements/ActionRecords.h"

#include <string>

void MoveActionXml::VisitAttributes(XmlFieldVisitor& v) {
  ActionXml::VisitAttributes(v);
  v.Field("distance", distance);
  v.Field("speed", speed);
  v.Field("reverse", reverse);
}

void DriveActionXml::VisitAttributes(XmlFieldVisitor& v) {
  ActionXml::VisitAttributes(v);
  v.Field("distance", distance);
  v.Field("speed", speed);
  v.Field("steering", steering);
  v.Field("reverse", reverse);
}

void LinetrackerXml::VisitAttributes(XmlFieldVisitor& v) {
  ActionXml::VisitAttributes(v);
  v.Field("speed", speed);
  v.Field("reverse", reverse);
  v.Field("kp", kp);
  v.Field("kd", kd);
}

void AngleActionXml::VisitAttributes(XmlFieldVisitor& v) {
  ActionXml::VisitAttributes(v);
  // The turn, motor angle and servo records all inherit this list, so a change to a name or to the
  // order alters all three in saved files.
  v.Field("angle", angle);
  v.Field("angle2", angle2);
  v.Field("speed", speed);
}

void LightActionXml::VisitAttributes(XmlFieldVisitor& v) {
  ActionXml::VisitAttributes(v);
  v.Field("red", red);
  v.Field("green", green);
  v.Field("blue", blue);
  v.Field("brightness", brightness);
  v.Field("time", time);
  v.Field("random", random);
}

void BlinkActionXml::VisitAttributes(XmlFieldVisitor& v) {
  ActionXml::VisitAttributes(v);
  v.Field("red", red);
  v.Field("green", green);
  v.Field("blue", blue);
  v.Field("times", times);
  v.Field("frequency", frequency);
  v.Field("random", random);
}

void WaitActionXml::VisitAttributes(XmlFieldVisitor& v) {
  ActionXml::VisitAttributes(v);
  v.Field("time", time);
}

void NotificationActionXml::VisitAttributes(XmlFieldVisitor& v) {
  ActionXml::VisitAttributes(v);
  v.Field("message", message);
}

void PictureActionXml::VisitAttributes(XmlFieldVisitor& v) {
  ActionXml::VisitAttributes(v);
  v.Field("time", time);
}

void PictureActionXml::WriteElements(pugi::xml_node& node) const {
  // Without rows a full block of zeros is written, 8 for a screen picture and 16 for a display
  // picture, so a record read without the element gains one when it is saved again.
  WriteRows(node.append_child("rows"), rows.value_or(std::vector<int>(static_cast<std::size_t>(RowCount()), 0)));
}

void PictureActionXml::ReadElements(const pugi::xml_node& node) {
  // A missing element leaves rows as it was, which in a fresh record is none.
  if (const pugi::xml_node r = node.child("rows")) rows = ReadRows(r, RowCount());
}

void ScreenTextActionXml::VisitAttributes(XmlFieldVisitor& v) {
  ActionXml::VisitAttributes(v);
  v.Field("repeat", repeat);
  v.Field("rate", rate);
  v.Field("rotation", rotation);
  v.Field("text", text);
}

void DisplayTextActionXml::VisitAttributes(XmlFieldVisitor& v) {
  ActionXml::VisitAttributes(v);
  v.Field("rate", rate);
  v.Field("rotation", rotation);
  v.Field("text", text);
}

void DisplayAnimationActionXml::VisitAttributes(XmlFieldVisitor& v) {
  ActionXml::VisitAttributes(v);
  v.Field("fps", fps);
  v.Field("repeats", repeats);
  v.Field("rotation", rotation);
  v.Field("reverse", reverse);
  v.Field("animation", animation);
}

void DisplayAnimationActionXml::WriteElements(pugi::xml_node& node) const {
  for (const auto& frame : frames) WriteRows(node.append_child("frame"), frame.rows);
}

void DisplayAnimationActionXml::ReadElements(const pugi::xml_node& node) {
  // Reading replaces the frames, so a record that is read twice does not pile them up.
  frames.clear();
  for (const pugi::xml_node f : node.children("frame")) {
    // Checked before the push: with MaxFrames at 5, the sixth frame element finds five stored and
    // throws, so a longer animation is refused rather than cut short.
    if (static_cast<int>(frames.size()) == MaxFrames)
      throw RecordError("An animation holds at most " + std::to_string(MaxFrames) + " frames");
    frames.push_back({ReadRows(f, 16)});
  }
}

std::unique_ptr<ActionXml> ActionXml::FromXml(const pugi::xml_node& node) {
  // Built once, on the first call. A new record class needs its entry here to be found by name;
  // AngleActionXml and PictureActionXml have none because they only hold what their derived
  // records share.
  static const std::vector<RecordClass<ActionXml>> classes = {
      RecordEntry<ActionXml, MoveActionXml>(),
      RecordEntry<ActionXml, ServoActionXml>(),
      RecordEntry<ActionXml, NotificationActionXml>(),
      RecordEntry<ActionXml, LightActionXml>(),
      RecordEntry<ActionXml, MotorAngleActionXml>(),
      RecordEntry<ActionXml, DisplayAnimationActionXml>(),
      RecordEntry<ActionXml, DisplayActionXml>(),
      RecordEntry<ActionXml, DisplayTextActionXml>(),
      RecordEntry<ActionXml, LinetrackerXml>(),
      RecordEntry<ActionXml, TurnActionXml>(),
      RecordEntry<ActionXml, DriveActionXml>(),
      RecordEntry<ActionXml, ScreenTextActionXml>(),
      RecordEntry<ActionXml, ScreenActionXml>(),
      RecordEntry<ActionXml, BlinkActionXml>(),
      RecordEntry<ActionXml, WaitActionXml>(),
  };
  return MakeRecord(node, classes, "action");
}
