#pragma once
// Popup : engine::Component. The root of a pop-up: grows and fades in when it starts, shrinks and
// fades out when closed, with input blocked while it moves.
#include <functional>
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

class Popup : public engine::Component {
public:
  bool animate = true;

  // Where the screen's "Content" object returns when the pop-up closes; set by the opener that
  // moved the content. Unset: the content stays where it is.
  std::optional<engine::Vector3> contentPosition() const { return contentPosition_; }
  void SetContentPosition(engine::Vector3 p) { contentPosition_ = p; }

  // Closes the pop-up: at once without `animate`, else after a 0.2 s shrink and fade, while the
  // content glides back. A second call while closing does nothing.
  void DestroyThis();
  // Scale and alpha from `start` to `end` over 0.2 s; input is off meanwhile; then `action`.
  void Animate(float start, float end, std::function<void()> action = {});
  bool closing() const { return closing_; }

protected:
  // Start: runs before the first drawing, so the pop-up is never seen at full size before it grows.
  void Start() override;
  void OnDestroy() override;

private:
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  std::optional<engine::Vector3> contentPosition_;
  bool closing_ = false;
};
