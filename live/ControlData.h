#pragma once
// ControlData : engine::Component, on every control of the live grid. Writes the control's saved
// record (its kind, index and cell) and applies a loaded one. MotorData (on a control with a
// motor slider: the motor's and the servo's) also keeps the slider's direction in its MotorXml;
// DriveData (on the joystick and tilt controls) the drive's motor wiring in its DriveXml. The
// control's template adds the one that fits the behaviour it built.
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
  // Applies a loaded record's derived part (place and index are the workspace's).
  void ReadControlXml(const ControlXml& xml);

protected:
  // Awake: the control's ZukiComponent and its behaviours exist on the object.
  void Awake() override;
  // The derived record's part, written and read by the subclasses.
  virtual void WriteOwn(ControlXml&) const {}
  virtual void ReadOwn(const ControlXml&) {}
  engine::Ref<ZukiComponent> component_;

private:
  std::string type_;
};

// The motor slider's direction: rotation Right when the slider turns right, else Left (Left and
// Ignore both read as not right).
class MotorData : public ControlData {
public:
  using ControlData::ControlData;

protected:
  void WriteOwn(ControlXml& xml) const override;
  void ReadOwn(const ControlXml& xml) override;
};

// The drive's wiring: one rotation per motor slot and the reverse flag. Entries beyond the sixth
// are ignored; missing ones keep the control's value.
class DriveData : public ControlData {
public:
  using ControlData::ControlData;

protected:
  void WriteOwn(ControlXml& xml) const override;
  void ReadOwn(const ControlXml& xml) override;
};
