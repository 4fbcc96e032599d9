#pragma once
// ModuleVisible : engine::Component. Keeps its object active only while the robot carries
// the modules it stands for, re-checked on every configuration report. The subclasses
// change only the test, except ModuleVisibleFirmwareVersion, which follows version reports.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "link/ModuleType.h"
#include "link/ZukiInterface.h"

class ModuleVisible : public engine::Component {
public:
  // The reported mask holds `requirement` (or the bit of (type, index) when it is 0).
  virtual bool visible() const;
  // Activates the object when visible, deactivates it otherwise.
  void ConfigurationChanged(const ZukiInterface::Bytes& config);

  std::uint64_t requirement = 0;
  ModuleType type = ModuleType::None;
  int index = 0;

protected:
  // Awake: subscribes to configuration reports and applies the current configuration once.
  void Awake() override;
  void OnDestroy() override;
  bool BaseVisible() const;

private:
  engine::Subscription configuration_;
};

// Index 0 is the accelerometer built into second-generation main blocks, which a first-generation one lacks.
class ModuleVisibleAccelerometer : public ModuleVisible {
public:
  bool visible() const override;
};

// More than one motor available.
class ModuleVisibleDrive : public ModuleVisible {
public:
  bool visible() const override;
};

class ModuleVisibleLinetracker : public ModuleVisible {
public:
  bool visible() const override;
};

// Turning a motor by an angle needs a third-generation main block.
class ModuleVisibleMotorAngle : public ModuleVisible {
public:
  bool visible() const override;
};

// The base test and a comparison of the robot's firmware version with `version`; re-checked
// on version reports only. A version text that is not a dotted number of two to four parts
// leaves the object as it is (logged).
class ModuleVisibleFirmwareVersion : public ModuleVisible {
public:
  enum class ComparisonPredicate {
    Equal = 0,
    Unequal = 1,
    LessThan = 2,
    LessThanOrEqualTo = 3,
    GreaterThan = 4,
    GreaterThanOrEqualTo = 5,
  };

  bool visible() const override;
  void FirmwareVersionChanged(const std::string& version);

  std::string version = "3.1.9";
  ComparisonPredicate comparison = ComparisonPredicate::Equal;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  engine::Subscription firmware_;
};
