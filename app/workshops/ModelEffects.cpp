#include "app/workshops/ModelEffects.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"

namespace {
bool Charging() {
  const auto mode = ZukiInterface::batteryMode();
  return (mode == 2 || mode == 3) && ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected;
}
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void MainBlockLed::Start() {
  auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
  if (renderer && static_cast<int>(renderer->materials.size()) > LightMaterial) material_ = renderer->materials[LightMaterial];
  else engine::Log::Warning("MainBlockLed: " + gameObject()->name() + " has no seventh material; its light stays as it is");
}

engine::Color MainBlockLed::Colour(double seconds) const {
  if (!ZukiInterface::Zuki_2()) return Charging() ? red : yellow;
  if (!Charging()) return green;
  return engine::Color::Lerp({0, 0, 0, 0}, orange, static_cast<float>(std::fabs(std::sin(seconds * kPi / 3))));
}

void MainBlockLed::Update() {
  if (material_) material_->SetColor("_Color", Colour(engine::Time::FrameTime()));
}

float MotorHightlight::Glow(double seconds) { return static_cast<float>((std::sin(seconds * Speed) + 1) * 0.5 * Intensity); }

void MotorHightlight::Start() {
  auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
  if (renderer && !renderer->materials.empty()) material_ = renderer->materials.front();
}

void MotorHightlight::Update() {
  if (!material_) return;
  const float g = Glow(engine::Time::FrameTime());
  material_->SetColor("_EmissionColor", {g, g, g, 1});
}
