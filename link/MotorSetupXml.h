#pragma once
// MotorSetupXml: the saved motor setup of a code project, the element "motorsetup":
//   <motorsetup reverse="false"><rotations><rotation>Left</rotation>...</rotations></motorsetup>
#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "link/MotorSetup.h"

struct MotorSetupXml {
  using Rotation = MotorController::Rotation;

  // The six slots of `setup` in slot order and its reverse flag (what a project saves).
  static MotorSetupXml FromSetup(const MotorSetup& setup);

  // Sets each saved rotation on the slot of its position and the reverse flag. Entries
  // past the last slot and entries whose name was not understood change nothing (one
  // log line each); slots the record does not list keep their values.
  void ApplyTo(MotorSetup& setup) const;

  // Writes the attribute and the "rotations" list into `node` (the "motorsetup" element).
  void Write(pugi::xml_node node) const;
  // Reads a "motorsetup" element; never fails: what cannot be read is logged and left out.
  static MotorSetupXml Read(const pugi::xml_node& node);

  bool reverse = false;
  // A new record has none. An entry is empty when its saved name was not understood.
  std::vector<std::optional<Rotation>> rotations;
};
