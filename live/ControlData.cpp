/*
 * Converts between a control on the grid and its saved record. Saving fills in type, index and
 * cell, then lets the subclass add its part from the slider or drive it finds on the object or
 * below it. Loading runs only the subclass part, and a record of another kind leaves the control
 * as it is.
 */
#include "live/ControlData.h"

#include "engine/scene/GameObject.h"
#include "link/Module.h"
#include "live/DriveController.h"
#include "live/MotorSlider.h"
#include "live/ZukiComponent.h"

void ControlData::Awake() {
  if (auto* c = gameObject()->GetComponent<ZukiComponent>()) component_ = c->ref<ZukiComponent>();
}

ControlXml ControlData::CreateControlXml() const {
  ControlXml xml;
  xml.type = type_;
  // Without a ZukiComponent the index and cell keep the record's defaults.
  if (const ZukiComponent* c = component_.Get()) {
    xml.index = c->index;
    xml.x = c->x;
    xml.y = c->y;
  }
  WriteOwn(xml);
  return xml;
}

void ControlData::ReadControlXml(const ControlXml& xml) { ReadOwn(xml); }

void MotorData::WriteOwn(ControlXml& xml) const {
  if (const auto* slider = gameObject()->GetComponentInChildren<MotorSlider>(true)) {
    xml.record = ControlXml::Record::Motor;
    xml.rotation = slider->right() ? ControlXml::Rotation::Right : ControlXml::Rotation::Left;
  }
}

void MotorData::ReadOwn(const ControlXml& xml) {
  if (auto* slider = gameObject()->GetComponentInChildren<MotorSlider>(true); slider && xml.record == ControlXml::Record::Motor)
    slider->SetRight(xml.rotation == ControlXml::Rotation::Right);
}

void DriveData::WriteOwn(ControlXml& xml) const {
  if (const auto* drive = gameObject()->GetComponentInChildren<DriveController>(true)) {
    xml.record = ControlXml::Record::Drive;
    // Written in slot order, since reading matches rotations to slots by position alone.
    for (int i = 0; i < Module::NumberForType(ModuleType::Motor); ++i) xml.setup.push_back(drive->setup.GetRotation(i));
    xml.reverse = drive->setup.reverse;
  }
}

void DriveData::ReadOwn(const ControlXml& xml) {
  if (auto* drive = gameObject()->GetComponentInChildren<DriveController>(true); drive && xml.record == ControlXml::Record::Drive) {
    // Stops at the shorter of the two: with two saved rotations only slots 0 and 1 change.
    for (std::size_t i = 0; i < xml.setup.size() && i < static_cast<std::size_t>(MotorSetup::kSlots); ++i)
      drive->setup.SetRotation(static_cast<int>(i), xml.setup[i]);
    drive->setup.reverse = xml.reverse;
  }
}
