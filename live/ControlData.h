#pragma once
// ControlData : engine::Component. Writes a control's saved record and applies a loaded one. A
// control with a motor slider also keeps its direction (MotorXml), one with a drive controller its
// wiring (DriveXml): the behaviour on the object decides, so no subclass per record is needed.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "live/ControlXml.h"

class ZukiComponent;

class ControlData : public engine::Component {
public:
  explicit ControlData(std::string type) : type_(std::move(type)) {}

  const std::string& type() const { return type_; }
  // The control's record: its kind, index and cell, plus what its derived record keeps.
  ControlXml CreateControlXml() const;
  // Applies a loaded record's derived part (place and index are the workspace's). Setup entries
  // beyond the sixth are ignored; missing ones keep the control's value.
  void ReadControlXml(const ControlXml& xml);

protected:
  // Awake: the control's ZukiComponent and its behaviours exist on the object.
  void Awake() override;
  engine::Ref<ZukiComponent> component_;

private:
  std::string type_;
};
