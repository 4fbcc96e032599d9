/*
 * Turns an existing node into a colour wheel: it adds the wheel image, a centred 5 mm knob and the
 * ColorWheel component linked to that knob. The node's size stays the caller's business.
 */
#include "ui/widgets/ColorWheelBuild.h"

#include "engine/ui/Image.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Build.h"

ColorWheel* BuildColorWheel(engine::GameObject* area) {
  auto* image = area->AddComponent<engine::Image>();
  image->SetSprite(UiSprites::Get("color_wheel"));
  image->SetPreserveAspect(true);
  engine::GameObject* handle = kit::Node(area, "Handle", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMinMm = {-2.5f, -2.5f}, .offsetMaxMm = {2.5f, 2.5f}});
  auto* knob = handle->AddComponent<engine::Image>();
  knob->SetSprite(UiSprites::Get("knob"));
  // Presses on the knob must reach the wheel's own object.
  knob->raycastTarget = false;
  auto* wheel = area->AddComponent<ColorWheel>();
  wheel->handle = handle->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>();
  return wheel;
}
