#pragma once
// WorkspaceScaler : engine::Component. Zooms an editor's workspace content: a two-finger pinch on
// the workspace background (on a desktop the engine's Ctrl stand-in makes the two fingers), the
// mouse wheel, and an animated ScaleTo. The point under the fingers (or the pointer) stays where it
// is. The scale is held between MaxScale and MinScale, and a clamped scale is exactly one of them.
// Serves the block editor and the state-machine editor's course alike; it knows no editor.
#include <map>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace workspace {

// One zoom step of content at `position` and uniform scale `scale` about `centre` (a point in
// the content's local units): the new scale (clamped) and the new local position.
struct ZoomStep {
  float scale = 1;
  engine::Vector3 position;
};

class WorkspaceScaler : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IDragHandler,
                        public engine::IScrollHandler {
public:
  // The largest and smallest scale (the names say which end of the zoom each one is).
  static constexpr float MinScale = 1.0f;
  static constexpr float MaxScale = 0.5f;
  // One wheel notch zooms by this factor.
  static constexpr float WheelFactor = 1.1f;
  // Seconds of the animated zoom.
  static constexpr float ScaleToSeconds = 0.2f;

  explicit WorkspaceScaler(engine::Ref<engine::RectTransform> content) : content_(std::move(content)) {}

  // Scale `s0` times `ratio`, clamped, about `centre`: the point at `centre` stays put.
  static ZoomStep Zoom(engine::Vector3 position, float s0, engine::Vector2 centre, float ratio);

  // Tweens the content to `scale` in 0.2 s (quadratic in and out), keeping the content point
  // `position` (local units) where it is.
  void ScaleTo(float scale, engine::Vector2 position);
  // Zooms by `ratio` about a screen point (pixels).
  void ZoomAt(engine::Vector2 screen, float ratio);

  engine::RectTransform* content() const { return content_.Get(); }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(engine::PointerEventData& e) override;
  void OnScroll(engine::PointerEventData& e) override;

private:
  float Span() const;
  engine::Vector2 Midpoint() const;
  engine::Vector2 LocalPoint(engine::Vector2 screen) const;

  engine::Ref<engine::RectTransform> content_;
  std::map<int, engine::Vector2> touches_;  // pointer id -> screen position, while down on the background
  float oldLength_ = 0;
};

}  // namespace workspace
