#pragma once
// ModuleRequirement : engine::Component. The modules an editor element needs; the code
// workspace enables its start button only while every requirement of the screen is met.
// IModuleRequirements: what keeps the requirements of one screen (its editor's session, on the
// screen's root): a requirement joins the keeper above it when it wakes and leaves it when it is
// destroyed, so that the screen checks its requirements without searching the scene. The keeper
// tells the screen's workspace of each that comes or goes; a requirement off every keeper's
// screen counts for no start button.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "link/ModuleType.h"

class ModuleRequirement;

class IModuleRequirements {
public:
  virtual ~IModuleRequirements() = default;
  virtual void Join(ModuleRequirement& requirement) = 0;
  virtual void Leave(const ModuleRequirement& requirement) = 0;
};

class ModuleRequirement : public engine::Component {
public:
  // `req` when it is not 0, else the bit of module (type, index). Editor tiles combine these.
  std::uint64_t requirement() const;
  // True when the reported module mask holds every bit of `requirement`.
  virtual bool Meet() const;

  std::uint64_t req = 0;
  ModuleType type = ModuleType::None;
  int index = 0;
  std::string tag;  // a label the action tiles read; may be empty

protected:
  // Awake: joins the keeper of its screen's requirements, when it lies on one.
  void Awake() override;
  // Start: one that woke off every screen (a dock's copy is built at the root, then moved into
  // the screen) joins the keeper it lies under now.
  void Start() override;
  // OnDestroy: leaves its keeper.
  void OnDestroy() override;

private:
  void JoinKeeper();
  engine::Ref<IModuleRequirements> keeper_;
};

// More than one motor available; the mask is not consulted.
class ModuleRequirementDrive : public ModuleRequirement {
public:
  bool Meet() const override;
};

// The line tracker's own requirement and more than one motor to follow the line with.
class ModuleRequirementLinetracker : public ModuleRequirement {
public:
  bool Meet() const override;
};
