/*
 * Turns the screen size into a canvas scale and pushes it to the root canvas on the same object.
 * Enabling registers a scaler and applies it at once; UpdateAll reapplies every registered one
 * before placing the canvases, since placement divides the screen by the scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenInfo.h"

namespace engine {

float CanvasScaler::ComputeScale(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize)
    return scaleFactor > 0 && std::isfinite(scaleFactor) ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::fmin(rw, rh);
    case ScreenMatchMode::Shrink: return std::fmax(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  float m = Clamp01(matchWidthOrHeight);
  // Averaging logarithms treats doubling and halving as equal and opposite: rw = 2, rh = 0.5 and m
  // = 0.5 give 1, where a plain average gives 1.25.
  return std::pow(2.0f, (1 - m) * std::log2(rw) + m * std::log2(rh));
}

void CanvasScaler::Handle() {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  // Overwrites the canvas's value on each pass, so change it on the scaler.
  canvas->referencePixelsPerUnit = referencePixelsPerUnit;
  canvas->SetScaleFactor(ComputeScale(ScreenInfo::size()));
}

namespace {
std::vector<CanvasScaler*>& Registry() {
  static std::vector<CanvasScaler*> all;
  return all;
}
}  // namespace

void CanvasScaler::OnEnable() {
  Registry().push_back(this);
  Handle();
}

void CanvasScaler::OnDisable() { std::erase(Registry(), this); }

void CanvasScaler::UpdateAll() {
  std::vector<CanvasScaler*> snapshot = Registry();
  for (auto* c : snapshot) c->Handle();
  Canvas::UpdateAllPlacements();
}

}  // namespace engine
