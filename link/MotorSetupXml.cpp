/*
 * Carries a motor setup between the live model and its XML element. Saving runs FromSetup, then
 * Write; loading runs Read, then ApplyTo. An entry's position in the list is its motor slot, so
 * unknown names are kept as empty entries: dropping them would shift the later motors.
 */
#include "link/MotorSetupXml.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "link/Module.h"

MotorSetupXml MotorSetupXml::FromSetup(const MotorSetup& setup) {
  MotorSetupXml xml;
  xml.reverse = setup.reverse;
  for (int i = 0; i < Module::NumberForType(ModuleType::Motor); ++i) xml.rotations.emplace_back(setup.GetRotation(i));
  return xml;
}

void MotorSetupXml::ApplyTo(MotorSetup& setup) const {
  for (std::size_t i = 0; i < rotations.size(); ++i) {
    int slot = static_cast<int>(i);
    if (!Module::ValidIndex(ModuleType::Motor, slot)) {
      // With 8 saved entries and six slots, i is 6 here and the line reports 2; one message covers
      // them all.
      engine::Log::Warning("Motor setup: " + std::to_string(rotations.size() - i) +
                           " rotations past the last motor slot ignored");
      break;
    }
    if (rotations[i]) setup.SetRotation(slot, *rotations[i]);
  }
  setup.reverse = reverse;
}

void MotorSetupXml::Write(pugi::xml_node node) const {
  node.append_attribute("reverse").set_value(reverse ? "true" : "false");
  pugi::xml_node list = node.append_child("rotations");
  for (const auto& rotation : rotations) {
    pugi::xml_node item = list.append_child("rotation");
    // An entry that was not understood when read is written back empty, so it keeps its position.
    if (rotation) item.text().set(std::string(MotorController::RotationName(*rotation)).c_str());
  }
}

MotorSetupXml MotorSetupXml::Read(const pugi::xml_node& node) {
  MotorSetupXml xml;
  xml.reverse = node.attribute("reverse").as_bool(false);
  int position = 0;
  // A missing list yields no children, so the record stays empty and ApplyTo then changes only the
  // reverse flag.
  for (pugi::xml_node item : node.child("rotations").children("rotation")) {
    std::string name = engine::StripControl(item.text().get());
    auto rotation = MotorController::ParseRotation(name);
    if (!rotation)
      engine::Log::Warning("Motor setup: unknown rotation \"" + name + "\" for motor " + std::to_string(position) +
                           " ignored");
    xml.rotations.push_back(rotation);
    ++position;
  }
  return xml;
}
