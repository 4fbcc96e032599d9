#pragma once
// ControlXml: the saved record of one control of a live layout (element "control"). The two
// derived records of the file are one struct here: `record` says which one the file names through
// its xsi:type ("MotorXml" keeps a motor slider's direction, "DriveXml" a drive control's wiring).
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "link/MotorController.h"

struct ControlXml {
  enum class HorizontalAlign : int { Left = 0, Center = 1, Right = 2 };
  enum class VerticalAlign : int { Bottom = 0, Center = 1, Top = 2 };
  enum class Record : int { Control = 0, Motor = 1, Drive = 2 };  // ControlXml, MotorXml, DriveXml
  using Rotation = MotorController::Rotation;

  std::string type{};  // kind text ("motor", "joystick", ...)
  int index = 0;     // module index
  int x = 0;         // grid column, before alignment
  int y = 0;         // grid row from the bottom, before alignment
  HorizontalAlign alignx = HorizontalAlign::Left;
  VerticalAlign aligny = VerticalAlign::Bottom;

  Record record = Record::Control;
  Rotation rotation = Rotation::Ignore;  // MotorXml only
  bool reverse = false;                  // DriveXml only
  std::vector<Rotation> setup{};         // DriveXml only: motor 0 first

  bool operator==(const ControlXml&) const = default;

  // Appends this record as a "control" element under `parent`.
  void Write(pugi::xml_node parent) const;
  // The record of a "control" element; nullopt when a number is no number or an enumeration
  // text no member name (the whole file is then unreadable). Missing attributes take defaults.
  static std::optional<ControlXml> Read(const pugi::xml_node& node);
};
