#pragma once
// Effects on the robot models' materials: the main block's light that shows whether the robot is
// charging (MainBlockLed) and the pulse that marks a motor (MotorHightlight).
#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

// MainBlockLed : engine::Component — on the main block's renderer; its light is the seventh
// material. Second generation on: an orange pulse every 3 s while charging, else green; first
// generation: red while charging, else yellow.
class MainBlockLed : public engine::Component {
public:
  static constexpr int LightMaterial = 6;
  engine::Color yellow{1, 1, 0, 1}, green{0, 1, 0, 1}, orange{1, 0.5f, 0, 1}, red{1, 0, 0, 1};
  // The light's colour now (what Update writes).
  engine::Color Colour(double seconds) const;

protected:
  // Start: the renderer's materials exist; a model without a seventh one has no light to drive.
  void Start() override;
  void Update() override;

private:
  engine::MaterialPtr material_;
};

// MotorHightlight : engine::Component — the renderer's first material glows grey between 0 and
// 0.5, about once every 0.9 s.
class MotorHightlight : public engine::Component {
public:
  static constexpr float Speed = 7.0f;
  static constexpr float Intensity = 0.5f;
  static float Glow(double seconds);

protected:
  void Start() override;
  void Update() override;

private:
  engine::MaterialPtr material_;
};
