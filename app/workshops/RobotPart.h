#pragma once
// RobotPart : engine::Component — one part of a build's model: a module slot the robot either has
// or lacks (or a passive part, of type None, that is always in place). A part the robot has sits at
// its assembled place with its check mark shown; a missing one stands out along its own direction
// as far as the assembly factor says, so the child sees what is missing and where it goes.
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "link/ModuleType.h"

// What the model's builder gives a part.
struct RobotPartDef {
  engine::Vector3 assembly{};  // local direction and distance moved out per unit of assembly factor
  engine::Vector3 offset{};    // assembled local position before the generation's scale
  ModuleType type = ModuleType::None;
  int index = 0;
  ModuleType type3 = ModuleType::None;  // None: as type and index on a third-generation robot too
  int index3 = 0;
  engine::Ref<engine::GameObject> checkmark{};  // optional; a part with one counts in the requirement
};

class RobotPart : public engine::Component {
public:
  RobotPart() = default;
  explicit RobotPart(const RobotPartDef& def)
      : assembly(def.assembly), offset(def.offset), type(def.type), index(def.index), type3(def.type3), index3(def.index3), checkmark(def.checkmark) {}

  // Scale of `offset` for firmware below and from major version 3.
  static constexpr float Step2 = 0.513f;
  static constexpr float Step3 = 0.465f;

  engine::Vector3 assembly;  // local direction and distance moved out per unit of assembly factor
  engine::Vector3 offset;    // assembled local position before the generation's scale
  ModuleType type = ModuleType::None;
  int index = 0;
  ModuleType type3 = ModuleType::None;  // None: as type and index on a third-generation robot too
  int index3 = 0;
  engine::Ref<engine::GameObject> checkmark;  // optional; a part with one counts in the requirement

  engine::Vector3 position;  // assembled local position for the robot's generation
  engine::Vector3 target;    // local position for the last assembly factor
  bool connected = false;

  // The slot on the connected robot's generation.
  ModuleType Type() const;
  int Index() const;
  // Places the part for an assembly factor (0 assembled; larger moves a missing part further out).
  void Apply(float factor);
  float factor() const { return factor_; }

  void ZukiConfigurationEvent(const std::vector<std::uint8_t>& config);
  void FirmwareChanged(const std::string& version);

protected:
  // Start: the model is placed (the build set its pose); the part takes its assembled place.
  void Start() override;
  // LateUpdate: the check mark follows the part on the screen, after the frame's tweens.
  void LateUpdate() override;
  void OnDestroy() override;

private:
  void PlaceForVersion();
  float factor_ = 0;
  engine::Subscription configuration_, firmware_;
};
