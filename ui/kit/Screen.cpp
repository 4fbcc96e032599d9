#include "ui/kit/Screen.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInfo.h"
#include "ui/kit/Density.h"
#include "ui/layout/DeviceScaler.h"

namespace kit {

engine::GameObject* ScreenCanvas(const CanvasDef& def) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>(def.name);
  root->AddComponent<engine::Canvas>()->SetSortingOrder(def.sortingOrder);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920, 1080};
  scaler->matchWidthOrHeight = 0.5f;
  root->AddComponent<DeviceScaler>(DeviceScaler::Def{.smallScreenHeight = def.smallScreenHeight});
  root->AddComponent<engine::GraphicRaycaster>();
  // The scale the canvas will have. The device scaler may wake only after the whole screen is
  // built, so its rule is applied here already (it writes the same reference again when it wakes).
  if (DeviceScaler::SmallScreen()) scaler->referenceResolution.y = def.smallScreenHeight;
  const float scale = scaler->ComputeScale(engine::ScreenInfo::size());
  const float safeScale = scale > 0 ? scale : 1;
  root->AddComponent<Density>(Density::ForScreen(engine::ScreenInfo::Current().dpi, scale), engine::ScreenInfo::size() * (1 / safeScale));
  return root;
}

}  // namespace kit
