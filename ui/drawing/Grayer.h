#pragma once
// Grayer : engine::Component beside a ModuleRequirement: its image shows `gray` while the robot lacks
// the required modules and its first sprite otherwise, refreshed on every configuration report.
// SceneControl : engine::Component turns a 3-D model with one finger and scales it with two.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "link/ModuleRequirement.h"

class Grayer : public engine::Component {
public:
  engine::Ref<engine::Image> target;
  engine::SpritePtr gray;

  void Refresh();

protected:
  // Start: keeps the target's sprite, finds the requirement and follows the configuration reports.
  void Start() override;
  void OnDestroy() override { subscription_.Reset(); }

private:
  engine::SpritePtr original_;
  engine::Ref<ModuleRequirement> requirement_;
  engine::Subscription subscription_;
};

class SceneControl : public engine::Component {
protected:
  void Update() override;

private:
  float old_ = -1;  // the last distance between two fingers; -1 when none
};
