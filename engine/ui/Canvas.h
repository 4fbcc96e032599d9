#pragma once
// Canvas : Component — the root of a tree of rectangles that is drawn and hit as one.
//
// Overlay (no camera): the root rectangle sits at the screen centre with scale s and size
// screen ÷ s, so canvas point p is at pixel (W/2, H/2) + s·p. Camera mode places the same
// rectangle in front of a CanvasCamera; world-space canvases keep their own pose and draw
// through the camera. Nested canvases inherit the scale; one that overrides sorting (a
// drop-down list) takes its own place in draw and hit order.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasCamera.h"

namespace engine {

class RectTransform;
struct DrawUnitCache;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public InheritedComponent {
public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<CanvasCamera> worldCamera;     // camera and world-space canvases
  float planeDistance = 100;         // camera mode: world units in front of the camera
  float referencePixelsPerUnit = 100;

  Canvas();
  ~Canvas() override;

  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  // Canvas units to pixels (the scaler sets it every frame); ≤ 0 or not finite reads as 1.
  float scaleFactor() const;
  void SetScaleFactor(float s);

  bool isRootCanvas() const;
  // The topmost enabled canvas among the ancestors (itself when root).
  Canvas* rootCanvas() const;
  // Root canvases and nested ones that override sorting draw and hit as their own unit.
  bool sortsOnItsOwn() const { return isRootCanvas() || overrideSorting_; }
  // The camera hits and drawing go through; null on overlay canvases.
  CanvasCamera* eventCamera() const;
  RectTransform* rectTransform() const;

  // Places a root canvas for the current screen and scale (overlay and camera modes).
  void UpdatePlacement();

  // Every enabled canvas, in the order they were enabled.
  static const std::vector<Canvas*>& All();
  // The nearest enabled canvas at or above `object`.
  static Canvas* Of(const class GameObject* object);
  // Places every root canvas (the frame's canvas step, after the scalers).
  static void UpdateAllPlacements();

  // The draw list kept for this canvas when it is a unit (DrawCache.h).
  DrawUnitCache& drawCache() const { return *drawCache_; }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  std::unique_ptr<DrawUnitCache> drawCache_;
};

}  // namespace engine
