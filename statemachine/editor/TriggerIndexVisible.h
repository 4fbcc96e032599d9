#pragma once
// TriggerIndexVisible (component, on a tile's module number): shown only while the robot carries a
// second or later module of the tile's kind, when the number is needed to tell them apart.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "link/ModuleType.h"

class TriggerIndexVisible : public engine::Component {
public:
  ModuleType type = ModuleType::None;

  // Whether the module mask `config` holds module `type` at some index from 1 on.
  static bool Needed(ModuleType type, std::uint64_t config);
  void ConfigurationChanged();

protected:
  // Start: listens to the robot's configuration and decides once.
  void Start() override;

private:
  engine::Subscription config_;
};
