#pragma once
// The derived action records, one per kind with parameters. Attribute names and order are those
// of the saved files; each record's VisitAttributes is its one list for writing and reading.
#include <optional>
#include <vector>

#include "statemachine/elements/ElementXml.h"

struct MoveActionXml : ActionXml {
  int distance = 0, speed = 0;
  bool reverse = false;
  std::string_view RecordType() const override { return "MoveActionXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

struct DriveActionXml : ActionXml {
  int distance = 0, speed = 0, steering = 0;
  bool reverse = false;
  std::string_view RecordType() const override { return "DriveActionXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

struct LinetrackerXml : ActionXml {
  int speed = 0;
  bool reverse = false;
  // The follower's gains; older files lack them (the template's values stay).
  std::optional<int> kp, kd;
  std::string_view RecordType() const override { return "LinetrackerXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

// "turn", "motor angle" and "servo": an angle range and a speed.
struct AngleActionXml : ActionXml {
  int angle = 0, angle2 = 0, speed = 0;
  void VisitAttributes(XmlFieldVisitor& v) override;
};
struct TurnActionXml : AngleActionXml {
  std::string_view RecordType() const override { return "TurnActionXml"; }
};
struct MotorAngleActionXml : AngleActionXml {
  std::string_view RecordType() const override { return "MotorAngleActionXml"; }
};
struct ServoActionXml : AngleActionXml {
  std::string_view RecordType() const override { return "ServoActionXml"; }
};

struct LightActionXml : ActionXml {
  float red = 0, green = 0, blue = 0;
  int brightness = 0, time = 0;
  bool random = false;
  std::string_view RecordType() const override { return "LightActionXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

struct BlinkActionXml : ActionXml {
  float red = 0, green = 0, blue = 0;
  int times = 0, frequency = 0;
  bool random = false;
  std::string_view RecordType() const override { return "BlinkActionXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

struct WaitActionXml : ActionXml {
  int time = 0;
  std::string_view RecordType() const override { return "WaitActionXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

struct NotificationActionXml : ActionXml {
  std::string message;
  std::string_view RecordType() const override { return "NotificationActionXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

// A still picture: "time" and a "rows" element of one integer per grid row.
struct PictureActionXml : ActionXml {
  int time = 0;
  // None when the file has no "rows" element (an all-off picture).
  std::optional<std::vector<int>> rows;
  virtual int RowCount() const = 0;
  void VisitAttributes(XmlFieldVisitor& v) override;
  void WriteElements(pugi::xml_node& node) const override;
  void ReadElements(const pugi::xml_node& node) override;
};
struct ScreenActionXml : PictureActionXml {
  std::string_view RecordType() const override { return "ScreenActionXml"; }
  int RowCount() const override { return 8; }
};
struct DisplayActionXml : PictureActionXml {
  std::string_view RecordType() const override { return "DisplayActionXml"; }
  int RowCount() const override { return 16; }
};

struct ScreenTextActionXml : ActionXml {
  int repeat = 0, rate = 0, rotation = 0;
  std::optional<std::string> text;
  std::string_view RecordType() const override { return "ScreenTextActionXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

struct DisplayTextActionXml : ActionXml {
  int rate = 0, rotation = 0;
  std::optional<std::string> text;
  std::string_view RecordType() const override { return "DisplayTextActionXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
};

// One painted frame of an animation: sixteen "row" elements directly inside a "frame" element.
struct DisplayAnimationFrameXml {
  std::vector<int> rows;
};

struct DisplayAnimationActionXml : ActionXml {
  static constexpr int MaxFrames = 5;
  int fps = 0, repeats = 0, rotation = 0;
  bool reverse = false;
  int animation = 0;
  std::vector<DisplayAnimationFrameXml> frames;
  std::string_view RecordType() const override { return "DisplayAnimationActionXml"; }
  void VisitAttributes(XmlFieldVisitor& v) override;
  void WriteElements(pugi::xml_node& node) const override;
  void ReadElements(const pugi::xml_node& node) override;
};
